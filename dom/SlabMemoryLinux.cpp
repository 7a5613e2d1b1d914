#include "dom/SlabMemory.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

namespace CMFPDOM_TolvicNet_R2 {

namespace {

std::size_t pageBytes() noexcept {
    static const std::size_t bytes = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    return bytes;
}

// bytes rounded up to whole pages, or 0 when that does not fit.
std::size_t inPages(std::size_t bytes) noexcept {
    const std::size_t page = pageBytes();
    return bytes > SIZE_MAX - page ? 0 : (bytes + page - 1) / page * page;
}

void* map(std::size_t bytes) noexcept {
    void* const region =
        mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    return region == MAP_FAILED ? nullptr : region;
}

} // namespace

void* mapSlabMemory(std::size_t bytes) noexcept {
    const std::size_t size = inPages(bytes);
    if (size == 0)
        return nullptr;
    // The kernel hands out mappings downwards, next to the last one, so a
    // mapping the size of a slab below an aligned one is aligned itself
    // most of the time: one call then does.
    void* const first = map(size);
    if (!first || reinterpret_cast<std::uintptr_t>(first) % slabAlignment == 0)
        return first;
    munmap(first, size);
    // Otherwise a mapping with room for the alignment, cut to it.
    const std::size_t slack = pageBytes() < slabAlignment ? slabAlignment - pageBytes() : 0;
    if (size > SIZE_MAX - slack)
        return nullptr;
    char* const wide = static_cast<char*>(map(size + slack));
    if (!wide)
        return nullptr;
    const std::size_t before =
        (slabAlignment - reinterpret_cast<std::uintptr_t>(wide) % slabAlignment) % slabAlignment;
    if (before > 0)
        munmap(wide, before);
    if (slack > before)
        munmap(wide + before + size, slack - before);
    return wide + before;
}

void unmapSlabMemory(void* region, std::size_t bytes) noexcept {
    munmap(region, inPages(bytes));
}

void restSlabMemory(void* region, std::size_t bytes) noexcept {
    // Pages freed so stay mapped, and a write takes them back without a
    // fault while the system has not taken them.
    const std::size_t page = pageBytes();
    if (bytes > page)
        madvise(static_cast<char*>(region) + page, bytes - page, MADV_FREE);
}

} // namespace CMFPDOM_TolvicNet_R2
