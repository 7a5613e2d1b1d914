#pragma once
// How many files the program may hold open: each device in flight holds a
// few descriptors.

#include <cstdint>

namespace kovrin::cli {

// Raises the soft limit on open files to the hard limit, as far as the
// system allows, and answers the limit now in force (UINT64_MAX when
// there is none).
std::uint64_t raiseOpenFileLimit();

} // namespace kovrin::cli
