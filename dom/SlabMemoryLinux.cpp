#include "dom/SlabMemory.h"

#include "dom/SpinLock.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <mutex>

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

// A mapping of at least size bytes that starts at a multiple of alignment:
// one with room for the alignment, cut to it.
void* mapAligned(std::size_t size, std::size_t alignment) noexcept {
    const std::size_t slack = pageBytes() < alignment ? alignment - pageBytes() : 0;
    if (size > SIZE_MAX - slack)
        return nullptr;
    char* const wide = static_cast<char*>(map(size + slack));
    if (!wide)
        return nullptr;
    const std::size_t before =
        (alignment - reinterpret_cast<std::uintptr_t>(wide) % alignment) % alignment;
    if (before > 0)
        munmap(wide, before);
    if (slack > before)
        munmap(wide + before + size, slack - before);
    return wide + before;
}

// Slabs are cut from chunks of this many, mapped aligned in one go: a
// mapping of each slab on its own took the slow way nearly every time (the
// kernel puts the next mapping below the cut one, where the alignment is
// off by the same amount), four system calls per slab, thousands per large
// tree. A slab cut from a chunk is still given back on its own.
//
// A chunk is the size of a huge page and aligned to one, and asks for
// huge pages where the system gives them on request: a large tree then
// faults in a chunk at a time, not a page at a time (a fresh process's
// first reply of 200,000 media types went from 330 to 240 ms), and its
// walks miss the TLB far less. Where the system gives none, nothing
// changes; a slab left fallow splits its huge page again.
constexpr std::size_t kChunkBytes = 32 * slabAlignment;

struct Chunk {
    SpinLock lock;
    char* next = nullptr;
    std::size_t left = 0;
};

Chunk& chunk() noexcept {
    static Chunk c;
    return c;
}

} // namespace

void* mapSlabMemory(std::size_t bytes) noexcept {
    const std::size_t size = inPages(bytes);
    if (size == 0)
        return nullptr;
    if (size != slabAlignment)
        return mapAligned(size, slabAlignment);
    Chunk& c = chunk();
    const std::lock_guard<SpinLock> guard(c.lock);
    if (c.left == 0) {
        c.next = static_cast<char*>(mapAligned(kChunkBytes, kChunkBytes));
        if (!c.next)
            return nullptr;
        madvise(c.next, kChunkBytes, MADV_HUGEPAGE);
        c.left = kChunkBytes;
    }
    void* const slab = c.next;
    c.next += slabAlignment;
    c.left -= slabAlignment;
    return slab;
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
