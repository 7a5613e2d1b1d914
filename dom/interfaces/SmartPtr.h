#pragma once
// Intrusive reference counting shared by every counted interface.

#include <boost/noncopyable.hpp>
#include <cstddef>

#include <cstdint>
#include <type_traits>
#include <utility>

namespace rezaz_GrendTolvicNet_R1 {

class ISmartPtr {
public:
    virtual std::int32_t addRef() = 0;
    virtual std::int32_t release() = 0;
    virtual std::int32_t getRefCount() = 0;

protected:
    // Objects go away through release(), never through this base.
    ~ISmartPtr() = default;
};

// Every counted interface T derives virtually from SmartPtrRoot<T>, so an
// object implementing several interfaces still has one count.
template <class T> class SmartPtrRoot : public virtual ISmartPtr {
protected:
    ~SmartPtrRoot() = default;
};

// Holder of one counted reference. Conversions that are not plain upcasts
// are run-time casts and yield an empty holder when the target does not
// implement the wanted interface.
template <class T> class SmartPtr {
public:
    using element_type = T;

    SmartPtr() noexcept = default;
    SmartPtr(std::nullptr_t) noexcept {}

    // addRef = false takes over a reference the caller already owns, such as
    // the count of 1 a freshly created object is born with.
    explicit SmartPtr(T* p, bool addRef = true) noexcept : p_(p) {
        if (p_ && addRef)
            p_->addRef();
    }

    SmartPtr(const SmartPtr& o) noexcept : SmartPtr(o.p_) {}
    SmartPtr(SmartPtr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}

    template <class U, std::enable_if_t<std::is_convertible_v<U*, T*>, int> = 0>
    SmartPtr(const SmartPtr<U>& o) noexcept : SmartPtr(static_cast<T*>(o.get())) {}
    template <class U, std::enable_if_t<std::is_convertible_v<U*, T*>, int> = 0>
    SmartPtr(SmartPtr<U>&& o) noexcept : p_(o.detach()) {}

    template <class U, std::enable_if_t<!std::is_convertible_v<U*, T*>, int> = 0>
    explicit SmartPtr(const SmartPtr<U>& o) noexcept : SmartPtr(dynamic_cast<T*>(o.get())) {}

    ~SmartPtr() {
        if (p_)
            p_->release();
    }

    // The new target is counted before the old one is released, so assigning
    // a holder to itself, or to one that hangs below its target, is safe.
    SmartPtr& operator=(const SmartPtr& o) noexcept {
        reset(o.p_);
        return *this;
    }
    SmartPtr& operator=(SmartPtr&& o) noexcept {
        if (this != &o) {
            T* old = std::exchange(p_, std::exchange(o.p_, nullptr));
            if (old)
                old->release();
        }
        return *this;
    }
    SmartPtr& operator=(std::nullptr_t) noexcept {
        reset();
        return *this;
    }

    void reset(T* p = nullptr) noexcept {
        if (p)
            p->addRef();
        T* old = std::exchange(p_, p);
        if (old)
            old->release();
    }

    // Gives up the reference without releasing it.
    T* detach() noexcept { return std::exchange(p_, nullptr); }

    T* get() const noexcept { return p_; }
    T* operator->() const noexcept { return p_; }
    T& operator*() const noexcept { return *p_; }
    explicit operator bool() const noexcept { return p_ != nullptr; }

    void swap(SmartPtr& o) noexcept { std::swap(p_, o.p_); }

private:
    T* p_ = nullptr;
};

template <class T, class U> bool operator==(const SmartPtr<T>& a, const SmartPtr<U>& b) noexcept {
    return a.get() == b.get();
}
template <class T, class U> bool operator!=(const SmartPtr<T>& a, const SmartPtr<U>& b) noexcept {
    return a.get() != b.get();
}
template <class T> bool operator==(const SmartPtr<T>& a, std::nullptr_t) noexcept {
    return !a;
}
template <class T> bool operator!=(const SmartPtr<T>& a, std::nullptr_t) noexcept {
    return static_cast<bool>(a);
}

// A holder that takes over the creator's first reference.
template <class T> SmartPtr<T> adopt(T* p) noexcept {
    return SmartPtr<T>(p, false);
}

// Counter of node lists and attribute maps: no lock, as those objects are
// used by one thread at a time together with the tree they came from.
class CRefCounter : private boost::noncopyable {
public:
    virtual ~CRefCounter() = default;

    virtual std::int32_t addRef() { return increment(); }
    virtual std::int32_t release() {
        const std::int32_t n = decrement();
        if (n <= 0)
            delete this;
        return n;
    }
    virtual std::int32_t getRefCount() { return count_; }
    virtual std::int32_t increment() { return ++count_; }
    virtual std::int32_t decrement() { return --count_; }

private:
    std::int32_t count_ = 1;
};

} // namespace rezaz_GrendTolvicNet_R1
