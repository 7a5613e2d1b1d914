#include "FailingAllocation.h"

#include <cstddef>
#include <new>

namespace kovrin::test {

thread_local long failAfter = -1;

} // namespace kovrin::test

void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    using kovrin::test::failAfter;
    if (failAfter == 0) {
        failAfter = -1;
        return nullptr;
    }
    if (failAfter > 0)
        --failAfter;
    try {
        return ::operator new(size);
    } catch (...) {
        return nullptr;
    }
}

void operator delete(void* pointer, const std::nothrow_t&) noexcept {
    ::operator delete(pointer);
}
