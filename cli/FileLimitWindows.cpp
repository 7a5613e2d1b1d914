#include "FileLimit.h"

#include <limits>

namespace kovrin::cli {

// A device's socket and WinINet handles are kernel handles, which have no
// per-process limit to raise; the C runtime's stream limit (_setmaxstdio)
// bounds FILE streams, which no device uses.
std::uint64_t raiseOpenFileLimit() {
    return std::numeric_limits<std::uint64_t>::max();
}

} // namespace kovrin::cli
