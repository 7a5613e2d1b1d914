#include "dom/SlabPool.h"

#include <cstdint>
#include <mutex>
#include <new>

namespace CMFPDOM_TolvicNet_R2 {

// The header at the start of every slab.
struct SlabPool::Slab {
    SizeClass* owner;
    Slab* prev;
    Slab* next;
    void* freeBlocks; // linked through each block's first word
    char* untouched;  // room never handed out yet
    char* end;
    std::size_t live;
    bool hasRoom; // on the owner's withRoom list, else on full
};

namespace {

// Each block is preceded by the word naming its slab (null for a larger
// object). Blocks are aligned to a granule, worked out here: a 32-bit
// heap's own blocks may have only the alignment of their word.
constexpr std::size_t tagBytes = sizeof(void*);
constexpr std::size_t blocksOffset = 64 + SlabPool::granule;

template <class Slab> Slab*& tagOf(void* block) {
    return *reinterpret_cast<Slab**>(static_cast<char*>(block) - tagBytes);
}

// Before a larger object's tag: the heap block it lies in.
void*& heapBlockOf(void* block) {
    return *reinterpret_cast<void**>(static_cast<char*>(block) - 2 * tagBytes);
}

// The first place at least before bytes past memory that is aligned to a
// granule.
char* alignedPast(char* memory, std::size_t before) {
    const std::uintptr_t at = reinterpret_cast<std::uintptr_t>(memory) + before;
    return memory + before + (SlabPool::granule - at % SlabPool::granule) % SlabPool::granule;
}

template <class Slab> void pushFront(Slab*& list, Slab* slab) {
    slab->prev = nullptr;
    slab->next = list;
    if (list)
        list->prev = slab;
    list = slab;
}

template <class Slab> void unlink(Slab*& list, Slab* slab) {
    if (slab->prev)
        slab->prev->next = slab->next;
    else
        list = slab->next;
    if (slab->next)
        slab->next->prev = slab->prev;
}

} // namespace

SlabPool::SlabPool() noexcept {
    static_assert(sizeof(Slab) + tagBytes <= blocksOffset, "slab header outgrows its room");
    for (std::size_t i = 0; i < classes_.size(); ++i)
        classes_[i].blockSize = blockBytesOf(i);
}

SlabPool::~SlabPool() {
    for (SizeClass& c : classes_) {
        freeSlabs(c.withRoom);
        freeSlabs(c.full);
    }
}

void SlabPool::freeSlabs(Slab* list) noexcept {
    while (list) {
        Slab* next = list->next;
        ::operator delete(list);
        list = next;
    }
}

SlabPool::Slab* SlabPool::newSlab(SizeClass& owner) noexcept {
    void* memory = ::operator new(slabBytes, std::nothrow);
    if (!memory)
        return nullptr;
    char* base = static_cast<char*>(memory);
    char* const first = alignedPast(base, blocksOffset);
    return new (memory) Slab{&owner, nullptr, nullptr, nullptr, first, base + slabBytes, 0, true};
}

void* SlabPool::allocateLarge(std::size_t size) noexcept {
    // Room for the tag and the heap block's address, and for the alignment.
    constexpr std::size_t before = 2 * tagBytes;
    if (size > SIZE_MAX - before - granule)
        return nullptr;
    void* memory = ::operator new(before + granule + size, std::nothrow);
    if (!memory)
        return nullptr;
    void* block = alignedPast(static_cast<char*>(memory), before);
    tagOf<Slab>(block) = nullptr;
    heapBlockOf(block) = memory;
    return block;
}

std::size_t SlabPool::classOfBlock(void* block) noexcept {
    const Slab* slab = tagOf<Slab>(block);
    return slab ? slab->owner->blockSize / granule - 1 : classCount;
}

void* SlabPool::take(SizeClass& c, std::unique_lock<SpinLock>& guard) noexcept {
    if (!c.withRoom) {
        // Another thread may add a slab meanwhile; the extra one goes back
        // the ordinary way once empty.
        guard.unlock();
        Slab* slab = newSlab(c);
        guard.lock();
        if (!slab)
            return nullptr;
        pushFront(c.withRoom, slab);
        ++c.slabs;
        ++c.emptySlabs;
    }
    Slab* slab = c.withRoom;
    void* block;
    if (slab->freeBlocks) {
        block = slab->freeBlocks;
        slab->freeBlocks = *static_cast<void**>(block);
    } else {
        block = slab->untouched;
        slab->untouched += c.blockSize;
        tagOf<Slab>(block) = slab;
    }
    if (slab->live++ == 0)
        --c.emptySlabs;
    if (!slab->freeBlocks &&
        slab->end - slab->untouched < static_cast<std::ptrdiff_t>(c.blockSize)) {
        unlink(c.withRoom, slab);
        pushFront(c.full, slab);
        slab->hasRoom = false;
    }
    return block;
}

void* SlabPool::allocate(std::size_t size) noexcept {
    if (size > largestPooled)
        return allocateLarge(size);
    void* block = nullptr;
    allocateMany(classOf(size), &block, 1);
    return block;
}

std::size_t SlabPool::allocateMany(std::size_t sizeClass, void** blocks,
                                   std::size_t count) noexcept {
    SizeClass& c = classes_[sizeClass];
    std::unique_lock<SpinLock> guard(c.lock);
    // A new slab only for the first block: a slab that cannot be had then
    // answers nothing, rather than a short batch that hides the shortage.
    std::size_t made = 0;
    while (made < count && (made == 0 || c.withRoom) && (blocks[made] = take(c, guard)) != nullptr)
        ++made;
    return made;
}

SlabPool::Slab* SlabPool::giveBack(SizeClass& c, Slab* slab, void* block) noexcept {
    *static_cast<void**>(block) = slab->freeBlocks;
    slab->freeBlocks = block;
    if (!slab->hasRoom) {
        unlink(c.full, slab);
        pushFront(c.withRoom, slab);
        slab->hasRoom = true;
    }
    if (--slab->live > 0)
        return nullptr;
    if (c.emptySlabs == 0) {
        c.emptySlabs = 1;
        return nullptr;
    }
    unlink(c.withRoom, slab);
    --c.slabs;
    return slab;
}

void SlabPool::release(void* block) noexcept {
    if (!block)
        return;
    if (!tagOf<Slab>(block)) {
        ::operator delete(heapBlockOf(block));
        return;
    }
    releaseMany(&block, 1);
}

void SlabPool::releaseMany(void* const* blocks, std::size_t count) noexcept {
    if (count == 0)
        return;
    SizeClass& c = *tagOf<Slab>(blocks[0])->owner;
    // Slabs that empty are freed after the lock is left, chained through
    // their next links.
    Slab* emptied = nullptr;
    {
        std::lock_guard<SpinLock> guard(c.lock);
        for (std::size_t i = 0; i < count; ++i)
            if (Slab* slab = giveBack(c, tagOf<Slab>(blocks[i]), blocks[i])) {
                slab->next = emptied;
                emptied = slab;
            }
    }
    freeSlabs(emptied);
}

std::size_t SlabPool::slabCount() noexcept {
    std::size_t count = 0;
    for (SizeClass& c : classes_) {
        std::lock_guard<SpinLock> guard(c.lock);
        count += c.slabs;
    }
    return count;
}

} // namespace CMFPDOM_TolvicNet_R2
