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

} // namespace

void* allocateNodeMemory(std::size_t size) noexcept {
    return nodePool().allocate(size);
}

void releaseNodeMemory(void* block) noexcept {
    SlabPool::release(block);
}

#endif

} // namespace CMFPDOM_TolvicNet_R2
