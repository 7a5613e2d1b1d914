/*
 * Replaces the global allocation functions with malloc and free, plus two countdowns per thread
 * that make a chosen allocation fail. The array forms forward to the single-object ones, so one
 * request is counted once.
 */
#include "FailingAllocation.h"

#include <cstddef>
#include <cstdlib>
#include <new>

namespace kovrin::test {

thread_local long failAfter = -1;
thread_local long failAnyAfter = -1;

namespace {

// Counts one allocation down on counter; true when this one is to fail.
bool failsNow(long& counter) {
    // A counter of 2 lets two calls pass, going to 1 and 0, and fails the third; at -1 later calls
    // succeed again.
    if (counter == 0) {
        counter = -1;
        return true;
    }
    if (counter > 0)
        --counter;
    return false;
}

} // namespace

bool anyAllocationFails() {
    return failsNow(failAnyAfter);
}

} // namespace kovrin::test

using kovrin::test::failsNow;

void* operator new(std::size_t size) {
    if (failsNow(kovrin::test::failAnyAfter))
        throw std::bad_alloc();
    // malloc may answer null for size 0, which would look like exhausted memory.
    if (void* p = std::malloc(size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}

void* operator new[](std::size_t size) {
    return ::operator new(size);
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    if (failsNow(kovrin::test::failAfter))
        return nullptr;
    try {
        // A request that passes failAfter is counted on failAnyAfter too; the exception must not
        // leave this noexcept function.
        return ::operator new(size);
    } catch (...) {
        return nullptr;
    }
}

void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
    return ::operator new(size, tag);
}

void operator delete(void* pointer) noexcept {
    std::free(pointer);
}

void operator delete(void* pointer, std::size_t) noexcept {
    std::free(pointer);
}

void operator delete[](void* pointer) noexcept {
    std::free(pointer);
}

void operator delete[](void* pointer, std::size_t) noexcept {
    std::free(pointer);
}

void operator delete(void* pointer, const std::nothrow_t&) noexcept {
    std::free(pointer);
}

void operator delete[](void* pointer, const std::nothrow_t&) noexcept {
    std::free(pointer);
}
