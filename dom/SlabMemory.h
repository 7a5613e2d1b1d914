#pragma once
// Memory for the slab pool straight from the system, each region starting
// at a multiple of slabAlignment, so that whatever lies in a region's first
// slabAlignment bytes finds the region's start by masking its own address.
// Each platform's file gets it its own way.

#include <cstddef>
#include <cstdint>

namespace CMFPDOM_TolvicNet_R2 {

constexpr std::size_t slabAlignment = 64 * 1024;

// At least bytes of zeroed memory aligned to slabAlignment; null when there
// is none.
void* mapSlabMemory(std::size_t bytes) noexcept;
// Gives back a region from mapSlabMemory, with the bytes it was asked for.
void unmapSlabMemory(void* region, std::size_t bytes) noexcept;
// Lets the system take the pages of a region kept for later, past its first
// page, which keeps what it holds: when the system is short of memory, it
// takes them rather than write them out, and they read as zero afterwards.
void restSlabMemory(void* region, std::size_t bytes) noexcept;

// Milliseconds on a steady clock: how long a pool's memory has lain unused.
std::uint64_t slabClockMilliseconds() noexcept;

// Where a pool's memory comes from, and its clock: these, or in a test
// memory that runs out and a clock of the test's.
struct SlabMemorySource {
    void* (*map)(std::size_t bytes) noexcept = mapSlabMemory;
    void (*unmap)(void* region, std::size_t bytes) noexcept = unmapSlabMemory;
    void (*rest)(void* region, std::size_t bytes) noexcept = restSlabMemory;
    std::uint64_t (*milliseconds)() noexcept = slabClockMilliseconds;
};

} // namespace CMFPDOM_TolvicNet_R2
