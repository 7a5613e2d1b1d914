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

#include <algorithm>
#include <memory>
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
// a time from the pool and keeps what its trees give back, up to
// kThreadBytes over all its classes; beyond that it gives back kBatch at a
// time. That holds the nodes of a reply of some ten thousand media types,
// so a thread that reads one large reply after another keeps reusing its
// own blocks: when its blocks went back to the pool after every reply,
// eight threads reading such replies spent a quarter of their time there.
// A block freed on another thread than the one that made it joins the
// freeing thread's blocks; all of them belong to the one process-wide pool,
// which outlives every thread.
constexpr std::size_t kThreadBytes = std::size_t(8) << 20;
constexpr std::size_t kBatch = 256;
constexpr std::size_t kFirstRoom = 2 * kBatch;

// A class's free blocks; the room for their addresses doubles as they come.
struct ClassCache {
    std::size_t count = 0;
    std::size_t room = 0;
    std::unique_ptr<void*[]> blocks;

    // Room for one more block; false when there is no memory for it.
    bool grow() noexcept {
        std::unique_ptr<void*[]> more(new (std::nothrow) void*[2 * room]);
        if (!more)
            return false;
        std::copy(blocks.get(), blocks.get() + count, more.get());
        blocks = std::move(more);
        room *= 2;
        return true;
    }
};

// A thread's caches, one per size class, made on the thread's first
// allocation of that class.
struct ThreadCaches {
    ClassCache* of[SlabPool::classCount] = {};
    // The bytes of the blocks held over all the caches.
    std::size_t bytes = 0;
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
            SlabPool::releaseMany(c->blocks.get(), c->count);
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

// A new cache with room for a batch and more; null when there is no memory.
ClassCache* newCache() noexcept {
    std::unique_ptr<ClassCache> made(new (std::nothrow) ClassCache);
    if (!made)
        return nullptr;
    made->blocks.reset(new (std::nothrow) void*[kFirstRoom]);
    if (!made->blocks)
        return nullptr;
    made->room = kFirstRoom;
    return made.release();
}

// Gives the pool the last kBatch blocks of c, or all when it holds fewer.
void giveBack(ThreadCaches& caches, ClassCache& c, std::size_t blockBytes) noexcept {
    const std::size_t count = std::min(c.count, kBatch);
    SlabPool::releaseMany(c.blocks.get() + c.count - count, count);
    c.count -= count;
    caches.bytes -= count * blockBytes;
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
        if ((!caches && !(caches = ownCaches())) || !(c = newCache()))
            return nullptr;
        caches->of[sizeClass] = c;
    }
    const std::size_t blockBytes = SlabPool::blockBytesOf(sizeClass);
    if (c->count == 0) {
        if ((c->count = nodePool().allocateMany(sizeClass, c->blocks.get(), kBatch)) == 0)
            return nullptr;
        caches->bytes += c->count * blockBytes;
    }
    caches->bytes -= blockBytes;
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
    const std::size_t blockBytes = SlabPool::blockBytesOf(sizeClass);
    if (c->count == c->room && !c->grow())
        giveBack(*caches, *c, blockBytes);
    c->blocks[c->count++] = block;
    caches->bytes += blockBytes;
    if (caches->bytes > kThreadBytes)
        giveBack(*caches, *c, blockBytes);
}

#endif

} // namespace CMFPDOM_TolvicNet_R2
