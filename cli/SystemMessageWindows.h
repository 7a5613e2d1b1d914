#pragma once
// The system's own text for a Windows error number, as a user reads it.

#include <cstdint>
#include <string>

namespace kovrin::cli {

// FormatMessage's text for error without its line end, or "error N" when
// the system has none.
std::string systemMessage(std::uint32_t error);

} // namespace kovrin::cli
