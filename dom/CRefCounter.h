#pragma once
// Counter of node objects and namespace managers, and the adapter that makes
// a counter the ISmartPtr implementation of an interface.

#include "dom/interfaces/SmartPtr.h"

#include <boost/noncopyable.hpp>

#include <atomic>
#include <cstdint>
#include <type_traits>

namespace CMFPDOM_TolvicNet_R2 {

// Counts are atomic, so holders of one node may be copied and dropped on
// several threads at once. Counting under the process-wide DOM lock made
// every thread that touched any node wait for every other; an atomic count
// of its own keeps that guarantee and shares nothing between trees.
//
// The counter has no virtual functions of its own, so a node carries no
// table pointer for it: the object that holds it destroys itself when the
// count reaches 0, through its own virtual destructor (see CNodeWrapper).
class CRefCounter : private boost::noncopyable {
public:
    std::int32_t addRef() noexcept;
    // Answers the count left; at 0 the caller destroys the object.
    std::int32_t drop() noexcept;
    std::int32_t getRefCount() const noexcept { return count_.load(std::memory_order_relaxed); }

    // Whether the caller's reference is the only one. No other thread can
    // then take one, so the object may go without drop()'s atomic step:
    // on a tree's way out, that step kept every node's cache misses from
    // overlapping with the next node's. Reading the count acquires what
    // the threads that dropped the other references wrote.
    bool soleReference() const noexcept { return count_.load(std::memory_order_acquire) == 1; }

protected:
    ~CRefCounter() = default;

private:
    std::atomic<std::int32_t> count_{1};
};

// Makes a counter the ISmartPtr implementation of an interface. With this
// library's own counter the wrapper destroys the object at the last
// release; the interfaces' counter destroys it itself.
template <class I, class R> class CNodeWrapper : public virtual I, public R {
public:
    virtual ~CNodeWrapper() = default;

    std::int32_t addRef() override { return R::addRef(); }
    std::int32_t release() override {
        if constexpr (std::is_base_of_v<CRefCounter, R>) {
            const std::int32_t n = R::drop();
            if (n == 0)
                delete this;
            return n;
        } else {
            return R::release();
        }
    }
    std::int32_t getRefCount() override { return R::getRefCount(); }
};

} // namespace CMFPDOM_TolvicNet_R2
