#pragma once
// Counter of node objects and namespace managers, and the adapter that makes
// a counter the ISmartPtr implementation of an interface.

#include "dom/interfaces/SmartPtr.h"

#include <boost/noncopyable.hpp>

#include <atomic>
#include <cstdint>

namespace CMFPDOM_TolvicNet_R2 {

// Counts are atomic, so holders of one node may be copied and dropped on
// several threads at once. Counting under the process-wide DOM lock made
// every thread that touched any node wait for every other; an atomic count
// of its own keeps that guarantee and shares nothing between trees.
class CRefCounter : private boost::noncopyable {
public:
    virtual ~CRefCounter() = default;

    virtual std::int32_t addRef();
    virtual std::int32_t release();
    virtual std::int32_t getRefCount() { return count_.load(std::memory_order_relaxed); }

    // Whether the caller's reference is the only one. No other thread can
    // then take one, so the object may go without release()'s atomic step:
    // on a tree's way out, that step kept every node's cache misses from
    // overlapping with the next node's. Reading the count acquires what
    // the threads that dropped the other references wrote.
    bool soleReference() const noexcept { return count_.load(std::memory_order_acquire) == 1; }
    // Destroys the object, whose sole reference the caller gives up.
    void destroySole() noexcept { delete this; }

private:
    std::atomic<std::int32_t> count_{1};
};

template <class I, class R> class CNodeWrapper : public virtual I, public R {
public:
    std::int32_t addRef() override { return R::addRef(); }
    std::int32_t release() override { return R::release(); }
    std::int32_t getRefCount() override { return R::getRefCount(); }
};

} // namespace CMFPDOM_TolvicNet_R2
