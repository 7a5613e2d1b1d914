#pragma once
// Memory for many small objects of a few sizes. Blocks of one size class are
// cut from 64 KiB slabs, so objects made one after the other lie side by
// side, and taking or giving back a block is a few instructions under a
// short lock of its class; a caller that keeps blocks of its own per thread
// takes and gives back many under one taking of the lock. Every slab starts
// at a multiple of its size, with its header first, so a block finds its
// slab, and with it its size and its pool, from its own address: blocks lie
// back to back with no word of bookkeeping between them. A slab whose blocks
// have all come back waits among a few spares for any size class to take
// it; beyond those it lies fallow, and once it has lain unused for a while
// its pages are left for the system to take when it is short of memory.
// Fallow slabs are taken after the spares, the most recent first. So a
// tree that comes and goes, however large, neither maps slabs each time
// nor faults in fresh pages while the system has memory to spare. Larger
// objects, up to a quarter of a slab, lie side by side in slabs of their
// own that any size shares; beyond that an object gets an aligned region
// of its own, given back to the system as it goes. Both have the same
// header first.

#include "dom/SlabMemory.h"
#include "dom/SpinLock.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <mutex>

namespace CMFPDOM_TolvicNet_R2 {

class SlabPool {
public:
    static constexpr std::size_t slabBytes = slabAlignment;
    // Block sizes step by, and blocks are aligned to, a word's worth of
    // eight bytes: no node needs more, and a step of 16 cost a node that
    // just missed a size eight bytes on average.
    static constexpr std::size_t granule = 8;
    static constexpr std::size_t largestPooled = 1024;
    // Larger objects up to this size share slabs: a region of its own for
    // each cost twenty times the time of the heap's block.
    static constexpr std::size_t largestShared = slabBytes / 4;
    // Empty slabs kept for reuse as they are, over all the size classes.
    static constexpr std::size_t sparesKept = 32;
    // Fallow slabs wait in turns of at least this long; those that waited
    // through a whole turn unused have their pages left to the system when
    // the next turn ends.
    static constexpr std::uint64_t turnMilliseconds = 1000;

    explicit SlabPool(SlabMemorySource source = {}) noexcept;
    SlabPool(const SlabPool&) = delete;
    SlabPool& operator=(const SlabPool&) = delete;
    // Gives every slab and region back to the system, with whatever blocks
    // are still in use.
    ~SlabPool();

    // Size classes (a free block holds the link to the next one, so the
    // smallest has room for a word), and the number that names objects too
    // large for them.
    static constexpr std::size_t classCount = largestPooled / granule;
    // The class that serves size bytes, or classCount.
    static constexpr std::size_t classOf(std::size_t size) noexcept {
        if (size > largestPooled)
            return classCount;
        return size <= granule ? 0 : (size - 1) / granule;
    }
    // The bytes of each block of a class below classCount.
    static constexpr std::size_t blockBytesOf(std::size_t sizeClass) noexcept {
        return (sizeClass + 1) * granule;
    }
    // The class a block from allocate came from, or classCount.
    static std::size_t classOfBlock(void* block) noexcept;

    // At least size bytes, aligned to 8; null when there is no memory.
    void* allocate(std::size_t size) noexcept;
    // Gives back a block from any pool; null is ignored.
    static void release(void* block) noexcept;

    // Up to count blocks of one class (below classCount) under one taking
    // of its lock; answers how many. Fewer when the class's slabs run out
    // of room: a new slab is made for the first block only, so 0 means
    // there is no memory.
    std::size_t allocateMany(std::size_t sizeClass, void** blocks, std::size_t count) noexcept;
    // Gives back blocks that all come from one class of one pool, under one
    // taking of its lock.
    static void releaseMany(void* const* blocks, std::size_t count) noexcept;

    // Slabs of the size classes in use now (empty ones and larger objects
    // not counted), the empty ones kept as spares, and those lying fallow
    // (with their pages left to the system or not yet).
    std::size_t slabCount() noexcept;
    std::size_t spareCount() noexcept;
    std::size_t fallowCount() noexcept;

private:
    struct Slab;
    struct alignas(64) SizeClass {
        SpinLock lock;
        std::size_t blockSize = 0;
        Slab* withRoom = nullptr;
        Slab* full = nullptr;
        std::size_t slabs = 0;
    };
    // Slabs or regions linked through their links, under a lock of their
    // own.
    struct alignas(64) SlabList {
        SpinLock lock;
        Slab* first = nullptr;
    };

    static Slab* slabOf(void* block) noexcept;
    void unmapAll(Slab* list) noexcept;
    void* allocateShared(std::size_t size) noexcept;
    void* allocateOwnRegion(std::size_t size) noexcept;
    void releaseLarge(Slab* region) noexcept;
    // A slab for sizeClass (classCount: one that larger objects share), a
    // spare when there is one; null when there is no memory.
    Slab* newSlab(std::size_t sizeClass) noexcept;
    // Keeps the slabs of list, linked through their next links, as spares
    // while there is room, and lays the rest fallow.
    void keepSpares(Slab* list) noexcept;
    // Leaves the pages of count slabs of list to the system, and keeps the
    // slabs among those so rested.
    void rest(Slab* list, std::size_t count) noexcept;
    // A fallow slab whose pages are still the pool's, the most recent
    // first; null when there is none.
    Slab* popWaiting() noexcept;
    // Takes one block of sizeClass, whose lock guard holds; null when there
    // is no memory.
    void* take(std::size_t sizeClass, std::unique_lock<SpinLock>& guard) noexcept;
    // Puts block back into its slab, whose class's lock is held; answers
    // the slab when it has emptied, to become a spare once the lock is left.
    static Slab* giveBack(SizeClass& c, Slab* slab, void* block) noexcept;

    const SlabMemorySource source_;
    std::array<SizeClass, classCount> classes_;
    SlabList spares_;
    std::size_t spareSlabs_ = 0; // under spares_.lock
    // Fallow slabs whose pages are still the pool's: those laid fallow in
    // this turn, and those of the turn before.
    struct alignas(64) Waiting {
        SpinLock lock;
        Slab* recent = nullptr;
        std::size_t recentCount = 0;
        Slab* older = nullptr;
        std::size_t olderCount = 0;
        std::uint64_t turnStarted;
    };
    Waiting waiting_;
    // Fallow slabs with their pages left to the system.
    SlabList fallow_;
    std::size_t fallowSlabs_ = 0; // under fallow_.lock
    // The slabs larger objects share, and their own regions.
    SlabList large_;
    Slab* shared_ = nullptr; // the shared slab that takes the next one
};

} // namespace CMFPDOM_TolvicNet_R2
