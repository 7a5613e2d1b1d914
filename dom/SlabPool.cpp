#include "dom/SlabPool.h"

#include <chrono>
#include <cstdint>
#include <mutex>
#include <new>

namespace CMFPDOM_TolvicNet_R2 {

// The header at the start of every slab, and of every larger object's
// region.
struct SlabPool::Slab {
    // Read whenever a block goes back, written only when the slab is set
    // up: apart from what changes as blocks come and go, so that threads
    // giving back blocks share its line only for reading.
    SizeClass* owner; // null for larger objects
    SlabPool* pool;
    std::size_t sizeClass; // classCount for larger objects
    std::size_t bytes;     // slabBytes for a slab, shared ones too
    // Under the owner's lock, or for larger objects the pool's large_ lock.
    alignas(64) Slab* prev;
    Slab* next;
    void* freeBlocks; // linked through each block's first word
    char* untouched;  // room never handed out yet
    char* end;
    std::size_t live;
    bool hasRoom; // on the owner's withRoom list, else on full
};

namespace {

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

std::uint64_t slabClockMilliseconds() noexcept {
    return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                          std::chrono::steady_clock::now().time_since_epoch())
                                          .count());
}

SlabPool::SlabPool(SlabMemorySource source) noexcept : source_(source) {
    waiting_.turnStarted = source_.milliseconds();
    static_assert(sizeof(Slab) % granule == 0, "blocks after the header lose their alignment");
    static_assert(sizeof(Slab) + largestPooled <= slabBytes, "a slab holds no block");
    for (std::size_t i = 0; i < classes_.size(); ++i)
        classes_[i].blockSize = blockBytesOf(i);
}

SlabPool::~SlabPool() {
    for (SizeClass& c : classes_) {
        unmapAll(c.withRoom);
        unmapAll(c.full);
    }
    unmapAll(spares_.first);
    unmapAll(waiting_.recent);
    unmapAll(waiting_.older);
    unmapAll(fallow_.first);
    unmapAll(large_.first);
}

SlabPool::Slab* SlabPool::slabOf(void* block) noexcept {
    return reinterpret_cast<Slab*>(reinterpret_cast<std::uintptr_t>(block) &
                                   ~std::uintptr_t(slabBytes - 1));
}

void SlabPool::unmapAll(Slab* list) noexcept {
    while (list) {
        Slab* next = list->next;
        source_.unmap(list, list->bytes);
        list = next;
    }
}

namespace {

// The first slab of list, taken off it; null when it is empty.
template <class Slab, class List> Slab* pop(List& list, std::size_t& count) noexcept {
    std::lock_guard<SpinLock> guard(list.lock);
    Slab* const slab = list.first;
    if (slab) {
        list.first = slab->next;
        --count;
    }
    return slab;
}

} // namespace

SlabPool::Slab* SlabPool::newSlab(std::size_t sizeClass) noexcept {
    void* memory = pop<Slab>(spares_, spareSlabs_);
    if (!memory && !(memory = popWaiting()) && !(memory = pop<Slab>(fallow_, fallowSlabs_)) &&
        !(memory = source_.map(slabBytes)))
        return nullptr;
    char* const base = static_cast<char*>(memory);
    SizeClass* const owner = sizeClass < classCount ? &classes_[sizeClass] : nullptr;
    return new (memory) Slab{owner,   this,    sizeClass,           slabBytes,        nullptr,
                             nullptr, nullptr, base + sizeof(Slab), base + slabBytes, 0,
                             true};
}

void SlabPool::keepSpares(Slab* list) noexcept {
    {
        std::lock_guard<SpinLock> guard(spares_.lock);
        while (list && spareSlabs_ < sparesKept) {
            Slab* next = list->next;
            list->next = spares_.first;
            spares_.first = list;
            ++spareSlabs_;
            list = next;
        }
    }
    // Leaving the pages to the system at once cost a large tree that came
    // and went a system call per slab, and split the huge pages its chunks
    // had, when the next tree took the same slabs again: a fallow slab
    // keeps its pages until it has waited a whole turn unused.
    Slab* last = list;
    std::size_t count = list ? 1 : 0;
    for (; last && last->next; last = last->next)
        ++count;
    const std::uint64_t now = source_.milliseconds();
    Slab* stale = nullptr;
    std::size_t staleCount = 0;
    {
        std::lock_guard<SpinLock> guard(waiting_.lock);
        if (now - waiting_.turnStarted >= turnMilliseconds) {
            stale = waiting_.older;
            staleCount = waiting_.olderCount;
            waiting_.older = waiting_.recent;
            waiting_.olderCount = waiting_.recentCount;
            waiting_.recent = nullptr;
            waiting_.recentCount = 0;
            waiting_.turnStarted = now;
        }
        if (list) {
            last->next = waiting_.recent;
            waiting_.recent = list;
            waiting_.recentCount += count;
        }
    }
    if (stale)
        rest(stale, staleCount);
}

void SlabPool::rest(Slab* list, std::size_t count) noexcept {
    // The pages are left to the system outside the lock; the links lie in
    // the first page, which keeps them.
    Slab* last = list;
    source_.rest(last, slabBytes);
    while (last->next) {
        last = last->next;
        source_.rest(last, slabBytes);
    }
    std::lock_guard<SpinLock> guard(fallow_.lock);
    last->next = fallow_.first;
    fallow_.first = list;
    fallowSlabs_ += count;
}

SlabPool::Slab* SlabPool::popWaiting() noexcept {
    std::lock_guard<SpinLock> guard(waiting_.lock);
    Slab* slab = waiting_.recent;
    if (slab) {
        waiting_.recent = slab->next;
        --waiting_.recentCount;
    } else if ((slab = waiting_.older)) {
        waiting_.older = slab->next;
        --waiting_.olderCount;
    }
    return slab;
}

void* SlabPool::allocateShared(std::size_t size) noexcept {
    const std::ptrdiff_t bytes =
        static_cast<std::ptrdiff_t>((size + granule - 1) / granule * granule);
    std::lock_guard<SpinLock> guard(large_.lock);
    // A shared slab without room stays until its last object goes. Its
    // successor is made under the lock: objects this large are few.
    if (!shared_ || shared_->end - shared_->untouched < bytes) {
        Slab* const slab = newSlab(classCount);
        if (!slab)
            return nullptr;
        pushFront(large_.first, slab);
        shared_ = slab;
    }
    void* const block = shared_->untouched;
    shared_->untouched += bytes;
    ++shared_->live;
    return block;
}

void* SlabPool::allocateOwnRegion(std::size_t size) noexcept {
    if (size > SIZE_MAX - sizeof(Slab))
        return nullptr;
    const std::size_t bytes = sizeof(Slab) + size;
    void* memory = source_.map(bytes);
    if (!memory)
        return nullptr;
    auto* const region = new (memory) Slab{nullptr, this,    classCount, bytes, nullptr, nullptr,
                                           nullptr, nullptr, nullptr,    1,     false};
    {
        std::lock_guard<SpinLock> guard(large_.lock);
        pushFront(large_.first, region);
    }
    return region + 1;
}

void SlabPool::releaseLarge(Slab* region) noexcept {
    {
        std::lock_guard<SpinLock> guard(large_.lock);
        if (--region->live > 0)
            return;
        // The slab that takes the next object starts again from the top.
        if (region == shared_) {
            region->untouched = reinterpret_cast<char*>(region + 1);
            return;
        }
        unlink(large_.first, region);
    }
    // A region the size of a slab is one, whatever it held.
    if (region->bytes == slabBytes) {
        region->next = nullptr;
        keepSpares(region);
    } else {
        source_.unmap(region, region->bytes);
    }
}

std::size_t SlabPool::classOfBlock(void* block) noexcept {
    return slabOf(block)->sizeClass;
}

void* SlabPool::take(std::size_t sizeClass, std::unique_lock<SpinLock>& guard) noexcept {
    SizeClass& c = classes_[sizeClass];
    if (!c.withRoom) {
        // Another thread may add a slab meanwhile; the extra one becomes a
        // spare the ordinary way once empty.
        guard.unlock();
        Slab* slab = newSlab(sizeClass);
        guard.lock();
        if (!slab)
            return nullptr;
        pushFront(c.withRoom, slab);
        ++c.slabs;
    }
    Slab* slab = c.withRoom;
    void* block;
    if (slab->freeBlocks) {
        block = slab->freeBlocks;
        slab->freeBlocks = *static_cast<void**>(block);
    } else {
        block = slab->untouched;
        slab->untouched += c.blockSize;
    }
    ++slab->live;
    if (!slab->freeBlocks &&
        slab->end - slab->untouched < static_cast<std::ptrdiff_t>(c.blockSize)) {
        unlink(c.withRoom, slab);
        pushFront(c.full, slab);
        slab->hasRoom = false;
    }
    return block;
}

void* SlabPool::allocate(std::size_t size) noexcept {
    if (size > largestShared)
        return allocateOwnRegion(size);
    if (size > largestPooled)
        return allocateShared(size);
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
    while (made < count && (made == 0 || c.withRoom) &&
           (blocks[made] = take(sizeClass, guard)) != nullptr)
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
    unlink(c.withRoom, slab);
    --c.slabs;
    return slab;
}

void SlabPool::release(void* block) noexcept {
    if (!block)
        return;
    Slab* const slab = slabOf(block);
    if (!slab->owner) {
        slab->pool->releaseLarge(slab);
        return;
    }
    releaseMany(&block, 1);
}

void SlabPool::releaseMany(void* const* blocks, std::size_t count) noexcept {
    if (count == 0)
        return;
    const Slab* const first = slabOf(blocks[0]);
    SlabPool& pool = *first->pool;
    SizeClass& c = *first->owner;
    // Slabs that empty become spares after the lock is left, chained
    // through their next links.
    Slab* emptied = nullptr;
    {
        std::lock_guard<SpinLock> guard(c.lock);
        for (std::size_t i = 0; i < count; ++i)
            if (Slab* slab = giveBack(c, slabOf(blocks[i]), blocks[i])) {
                slab->next = emptied;
                emptied = slab;
            }
    }
    if (emptied)
        pool.keepSpares(emptied);
}

std::size_t SlabPool::slabCount() noexcept {
    std::size_t count = 0;
    for (SizeClass& c : classes_) {
        std::lock_guard<SpinLock> guard(c.lock);
        count += c.slabs;
    }
    return count;
}

std::size_t SlabPool::spareCount() noexcept {
    std::lock_guard<SpinLock> guard(spares_.lock);
    return spareSlabs_;
}

std::size_t SlabPool::fallowCount() noexcept {
    std::size_t count = 0;
    {
        std::lock_guard<SpinLock> guard(waiting_.lock);
        count = waiting_.recentCount + waiting_.olderCount;
    }
    std::lock_guard<SpinLock> guard(fallow_.lock);
    return count + fallowSlabs_;
}

} // namespace CMFPDOM_TolvicNet_R2
