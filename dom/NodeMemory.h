#pragma once
// Where node objects live. One reply makes and drops nodes by the hundred
// thousand, so nodes and attribute maps come from a process-wide slab pool
// rather than from one heap allocation each: a tree lies close together and
// goes away quickly. Builds under AddressSanitizer, and builds configured
// with KOVRIN_NODE_POOL off, take every node from the heap on its own, so a
// memory checker keeps watching each one.

#include <cstddef>
#include <cstdint>
#include <new>

namespace CMFPDOM_TolvicNet_R2 {

// Null when there is no memory.
void* allocateNodeMemory(std::size_t size) noexcept;
void releaseNodeMemory(void* block) noexcept;

// The allocation functions of classes whose objects are nodes; classes
// derived from them inherit them. Giving memory back needs no size, so the
// nothrow form has its matching delete for a constructor that throws.
struct NodeMemory {
    static void* operator new(std::size_t size) {
        if (void* block = allocateNodeMemory(size))
            return block;
        throw std::bad_alloc();
    }
    static void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
        return allocateNodeMemory(size);
    }
    static void operator delete(void* block) noexcept { releaseNodeMemory(block); }
    static void operator delete(void* block, const std::nothrow_t&) noexcept {
        releaseNodeMemory(block);
    }
    // A node with room for extra bytes after it, where a node made with
    // its text keeps that text: one block, and no string object beside it.
    static void* operator new(std::size_t size, std::size_t extra, const std::nothrow_t&) noexcept {
        return extra > SIZE_MAX - size ? nullptr : allocateNodeMemory(size + extra);
    }
    static void operator delete(void* block, std::size_t, const std::nothrow_t&) noexcept {
        releaseNodeMemory(block);
    }
};

} // namespace CMFPDOM_TolvicNet_R2
