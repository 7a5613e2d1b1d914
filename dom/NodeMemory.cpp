#include "dom/NodeMemory.h"

#if defined(KOVRIN_NODES_FROM_HEAP)
#elif defined(__SANITIZE_ADDRESS__)
#define KOVRIN_NODES_FROM_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KOVRIN_NODES_FROM_HEAP 1
#endif
#endif

#ifndef KOVRIN_NODES_FROM_HEAP
#include "dom/SlabPool.h"
#endif

namespace CMFPDOM_TolvicNet_R2 {

#ifdef KOVRIN_NODES_FROM_HEAP

void* allocateNodeMemory(std::size_t size) noexcept {
    return ::operator new(size, std::nothrow);
}

void releaseNodeMemory(void* block) noexcept {
    ::operator delete(block);
}

#else

namespace {

// Never destroyed: nodes may still be dropped while the process exits.
SlabPool& nodePool() noexcept {
    alignas(SlabPool) static unsigned char storage[sizeof(SlabPool)];
    static SlabPool* const pool = new (storage) SlabPool;
    return *pool;
}

// Each thread keeps a few free blocks of every size class of its own, so
// threads building and dropping trees of their own rarely meet at a class's
// lock: a thread takes kBatch blocks at a time and gives back kBatch when
// it holds kCached. A block freed on another thread than the one that made
// it joins the freeing thread's blocks; all of them belong to the one
// process-wide pool, which outlives every thread.
constexpr std::size_t kCached = 64;
constexpr std::size_t kBatch = 32;

struct ClassCache {
    std::size_t count = 0;
    void* blocks[kCached];
};

struct ThreadCache {
    ClassCache classes[SlabPool::classCount];
};

// Plain thread-locals, so the way to them is a load and a test. The cache
// is made on a thread's first allocation; once the thread's exit has given
// it back, whatever the thread still makes or frees goes straight to the
// pool.
thread_local ThreadCache* cache = nullptr;
thread_local bool cacheGone = false;

struct CacheOwner {
    ThreadCache* owned = nullptr;

    ~CacheOwner() {
        cache = nullptr;
        cacheGone = true;
        if (!owned)
            return;
        for (const ClassCache& c : owned->classes)
            SlabPool::releaseMany(c.blocks, c.count);
        delete owned;
    }
};

// Only touched once a cache exists, to give it back at the thread's exit.
thread_local CacheOwner cacheOwner;

} // namespace

void* allocateNodeMemory(std::size_t size) noexcept {
    const std::size_t sizeClass = SlabPool::classOf(size);
    ThreadCache* held = cache;
    if (sizeClass == SlabPool::classCount)
        return nodePool().allocate(size);
    if (!held) {
        if (cacheGone)
            return nodePool().allocate(size);
        // Without memory for the cache there is none for the node either.
        if (!(held = new (std::nothrow) ThreadCache))
            return nullptr;
        cache = cacheOwner.owned = held;
    }
    ClassCache& c = held->classes[sizeClass];
    if (c.count == 0 && (c.count = nodePool().allocateMany(sizeClass, c.blocks, kBatch)) == 0)
        return nullptr;
    return c.blocks[--c.count];
}

void releaseNodeMemory(void* block) noexcept {
    if (!block)
        return;
    const std::size_t sizeClass = SlabPool::classOfBlock(block);
    ThreadCache* held = cache;
    if (sizeClass == SlabPool::classCount || !held) {
        SlabPool::release(block);
        return;
    }
    ClassCache& c = held->classes[sizeClass];
    if (c.count == kCached) {
        SlabPool::releaseMany(c.blocks + kCached - kBatch, kBatch);
        c.count -= kBatch;
    }
    c.blocks[c.count++] = block;
}

#endif

} // namespace CMFPDOM_TolvicNet_R2
