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
#include "dom/NodePool.h"
#include "dom/ThreadExit.h"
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

// A thread's caches, one per size class, made on the thread's first
// allocation of that class.
struct ThreadCaches {
    ClassCache* of[SlabPool::classCount] = {};
};

// The way to a cache is two loads and a test. Once the thread's exit has
// given its caches back, whatever the thread still makes or frees goes
// straight to the pool.
thread_local ThreadCaches* threadCaches = nullptr;
thread_local bool cachesGone = false;

// Works on the caches it is given, not on the thread-locals: where they are
// emulated (Windows), the runtime may have dropped them by now.
void _GLIBCXX_CDTOR_CALLABI giveBackCaches(void* owned) noexcept {
    auto* const caches = static_cast<ThreadCaches*>(owned);
    for (ClassCache* c : caches->of) {
        if (c)
            SlabPool::releaseMany(c->blocks, c->count);
        delete c;
    }
    delete caches;
    threadCaches = nullptr;
    cachesGone = true;
}

// The calling thread's caches, given back at its exit; null when there is
// no memory for them or for that. The pool is made first, so that it
// outlives the work done at the exit of the thread that ends the process.
ThreadCaches* ownCaches() noexcept {
    nodePool();
    auto* const made = new (std::nothrow) ThreadCaches;
    if (made && !atThreadExit(giveBackCaches, made)) {
        delete made;
        return nullptr;
    }
    return threadCaches = made;
}

} // namespace

void* allocateNodeMemory(std::size_t size) noexcept {
    const std::size_t sizeClass = SlabPool::classOf(size);
    if (sizeClass == SlabPool::classCount)
        return nodePool().allocate(size);
    ThreadCaches* caches = threadCaches;
    ClassCache* c = caches ? caches->of[sizeClass] : nullptr;
    if (!c) {
        if (cachesGone)
            return nodePool().allocate(size);
        // Without memory for the cache there is none for the node either.
        if ((!caches && !(caches = ownCaches())) || !(c = new (std::nothrow) ClassCache))
            return nullptr;
        caches->of[sizeClass] = c;
    }
    if (c->count == 0 && (c->count = nodePool().allocateMany(sizeClass, c->blocks, kBatch)) == 0)
        return nullptr;
    return c->blocks[--c->count];
}

void releaseNodeMemory(void* block) noexcept {
    if (!block)
        return;
    const std::size_t sizeClass = SlabPool::classOfBlock(block);
    ThreadCaches* const caches = threadCaches;
    ClassCache* c = sizeClass == SlabPool::classCount || !caches ? nullptr : caches->of[sizeClass];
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
