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

// Each thread keeps free blocks of the size classes it uses, so threads
// building and dropping trees of their own rarely meet at a class's lock,
// and their nodes do not share cache lines: a thread takes kBatch blocks at
// a time and gives back kBatch when it holds kCached. A cache holds about
// the nodes of a reply of a few hundred media types, so a thread that reads
// one reply after another keeps reusing its own blocks. A block freed on
// another thread than the one that made it joins the freeing thread's
// blocks; all of them belong to the one process-wide pool, which outlives
// every thread.
constexpr std::size_t kCached = 512;
constexpr std::size_t kBatch = 256;

struct ClassCache {
    std::size_t count = 0;
    void* blocks[kCached];
};

// Plain thread-locals, so the way to a cache is a load and a test. A
// class's cache is made on the thread's first allocation of that class;
// once the thread's exit has given the caches back, whatever the thread
// still makes or frees goes straight to the pool.
thread_local ClassCache* caches[SlabPool::classCount] = {};
thread_local bool cachesGone = false;

struct CacheOwner {
    bool holds = false;

    ~CacheOwner() {
        cachesGone = true;
        for (ClassCache*& c : caches) {
            if (c)
                SlabPool::releaseMany(c->blocks, c->count);
            delete c;
            c = nullptr;
        }
    }
};

// Only touched once a cache exists, to give them back at the thread's exit.
thread_local CacheOwner cacheOwner;

} // namespace

void* allocateNodeMemory(std::size_t size) noexcept {
    const std::size_t sizeClass = SlabPool::classOf(size);
    if (sizeClass == SlabPool::classCount)
        return nodePool().allocate(size);
    ClassCache* c = caches[sizeClass];
    if (!c) {
        if (cachesGone)
            return nodePool().allocate(size);
        // Without memory for the cache there is none for the node either.
        if (!(c = new (std::nothrow) ClassCache))
            return nullptr;
        caches[sizeClass] = c;
        cacheOwner.holds = true;
    }
    if (c->count == 0 && (c->count = nodePool().allocateMany(sizeClass, c->blocks, kBatch)) == 0)
        return nullptr;
    return c->blocks[--c->count];
}

void releaseNodeMemory(void* block) noexcept {
    if (!block)
        return;
    const std::size_t sizeClass = SlabPool::classOfBlock(block);
    ClassCache* c = sizeClass == SlabPool::classCount ? nullptr : caches[sizeClass];
    if (!c) {
        SlabPool::release(block);
        return;
    }
    if (c->count == kCached) {
        SlabPool::releaseMany(c->blocks + kCached - kBatch, kBatch);
        c->count -= kBatch;
    }
    c->blocks[c->count++] = block;
}

#endif

} // namespace CMFPDOM_TolvicNet_R2
