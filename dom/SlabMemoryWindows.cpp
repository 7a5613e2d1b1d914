#include "dom/SlabMemory.h"

#include <windows.h>

namespace CMFPDOM_TolvicNet_R2 {

// Windows places every reservation at a multiple of its allocation
// granularity, 64 KiB on every version and processor.
static_assert(slabAlignment == 64 * 1024, "slabs are aligned as reservations are");

void* mapSlabMemory(std::size_t bytes) noexcept {
    return VirtualAlloc(nullptr, bytes, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
}

void unmapSlabMemory(void* region, std::size_t) noexcept {
    VirtualFree(region, 0, MEM_RELEASE);
}

void restSlabMemory(void* region, std::size_t bytes) noexcept {
    // Reset pages stay committed and are used again as they are.
    SYSTEM_INFO system;
    GetSystemInfo(&system);
    const std::size_t page = system.dwPageSize;
    if (bytes > page)
        VirtualAlloc(static_cast<char*>(region) + page, bytes - page, MEM_RESET, PAGE_READWRITE);
}

} // namespace CMFPDOM_TolvicNet_R2
