#pragma once
// Memory for many small objects of a few sizes. Blocks of one size class are
// cut from 64 KiB slabs, so objects made one after the other lie side by
// side, and taking or giving back a block is a few instructions under a
// short lock of its class; a caller that keeps blocks of its own per thread
// takes and gives back many under one taking of the lock. A slab whose blocks have all come back is
// freed, except one kept per class, so a tree that comes and goes does not allocate and free slabs
// each time. A larger object gets a heap block of its own. Every block carries a word naming its
// slab, so giving it back needs neither its size nor its pool.

#include "dom/SpinLock.h"

#include <array>
#include <cstddef>
#include <mutex>

namespace CMFPDOM_TolvicNet_R2 {

class SlabPool {
public:
    static constexpr std::size_t slabBytes = 64 * 1024;
    // Block sizes step by, and blocks are aligned to, a word's worth of
    // eight bytes: no node needs more, and a step of 16 cost a node that
    // just missed a size eight bytes on average.
    static constexpr std::size_t granule = 8;
    static constexpr std::size_t largestPooled = 1024;

    SlabPool() noexcept;
    SlabPool(const SlabPool&) = delete;
    SlabPool& operator=(const SlabPool&) = delete;
    // Frees every slab, with whatever blocks are still in use.
    ~SlabPool();

    // Size classes (a block and the word that names its slab fit in one
    // class's stride; a free block holds the link to the next one, so it
    // has room for a word at least), and the number that names objects too
    // large for them.
    static constexpr std::size_t classCount = (largestPooled + sizeof(void*) - 1) / granule + 1;
    // The class that serves size bytes, or classCount.
    static constexpr std::size_t classOf(std::size_t size) noexcept {
        if (size > largestPooled)
            return classCount;
        return ((size < sizeof(void*) ? sizeof(void*) : size) + sizeof(void*) - 1) / granule;
    }
    // The bytes of each block of a class below classCount, the word that
    // names its slab included.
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

    // Slabs of the size classes held now (larger objects not counted).
    std::size_t slabCount() noexcept;

private:
    struct Slab;
    struct alignas(64) SizeClass {
        SpinLock lock;
        std::size_t blockSize = 0;
        Slab* withRoom = nullptr;
        Slab* full = nullptr;
        std::size_t slabs = 0;
        std::size_t emptySlabs = 0;
    };

    static void* allocateLarge(std::size_t size) noexcept;
    static Slab* newSlab(SizeClass& owner) noexcept;
    static void freeSlabs(Slab* list) noexcept;
    // Takes one block of c, whose lock guard holds; null when there is no
    // memory.
    static void* take(SizeClass& c, std::unique_lock<SpinLock>& guard) noexcept;
    // Puts block back into its slab, whose class's lock is held; answers
    // the slab when it is to be freed once the lock is left.
    static Slab* giveBack(SizeClass& c, Slab* slab, void* block) noexcept;

    std::array<SizeClass, classCount> classes_;
};

} // namespace CMFPDOM_TolvicNet_R2
