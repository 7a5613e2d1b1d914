#include "front/HostCodePage.h"

#include <windows.h>

namespace kovrin::front {

// The host's ANSI code page, as the system sets it for every program.
std::uint32_t hostCodePage() {
    return GetACP();
}

} // namespace kovrin::front
