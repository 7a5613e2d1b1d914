#pragma once
// The one string type of the object model: bytes with value semantics. Its
// storage always comes from, and goes back to, this library's own allocator,
// whichever module ends up destroying the string.

#include <cstddef>
#include <memory>
#include <string>

namespace rezaz_GrendTolvicNet_R1 {

template <class T> class VirtulaAllocator : public std::allocator<T> {
public:
    using value_type = T;
    using size_type = std::size_t;
    using difference_type = std::ptrdiff_t;
    using propagate_on_container_move_assignment = std::true_type;
    using is_always_equal = std::true_type;
    template <class U> struct rebind { using other = VirtulaAllocator<U>; };

    VirtulaAllocator() noexcept = default;
    VirtulaAllocator(const VirtulaAllocator&) noexcept = default;
    template <class U> VirtulaAllocator(const VirtulaAllocator<U>&) noexcept {}
    VirtulaAllocator& operator=(const VirtulaAllocator&) noexcept = default;

    // The hint is ignored.
    virtual T* allocate(size_type count, const void* hint = nullptr);
    virtual void deallocate(T* pointer, size_type count);
};

template <class T> T* VirtulaAllocator<T>::allocate(size_type count, const void* /*hint*/) {
    return static_cast<T*>(::operator new(count * sizeof(T)));
}

template <class T> void VirtulaAllocator<T>::deallocate(T* pointer, size_type /*count*/) {
    ::operator delete(pointer);
}

template <class T, class U>
bool operator==(const VirtulaAllocator<T>&, const VirtulaAllocator<U>&) noexcept {
    return true;
}
template <class T, class U>
bool operator!=(const VirtulaAllocator<T>&, const VirtulaAllocator<U>&) noexcept {
    return false;
}

// The code for char lives in the library alone.
extern template class VirtulaAllocator<char>;

using DOMStringBase = std::basic_string<char, std::char_traits<char>, VirtulaAllocator<char>>;

class DOMString : public DOMStringBase {
public:
    using DOMStringBase::DOMStringBase;
    DOMString() noexcept = default;
    DOMString(const DOMStringBase& s) : DOMStringBase(s) {}
    DOMString(DOMStringBase&& s) noexcept : DOMStringBase(std::move(s)) {}
    DOMString(const std::string& s) : DOMStringBase(s.data(), s.size()) {}

    std::string str() const { return std::string(data(), size()); }
};

inline bool operator==(const DOMString& a, const std::string& b) {
    return a.size() == b.size() && a.compare(0, a.size(), b.data(), b.size()) == 0;
}
inline bool operator==(const std::string& a, const DOMString& b) {
    return b == a;
}
inline bool operator!=(const DOMString& a, const std::string& b) {
    return !(a == b);
}
inline bool operator!=(const std::string& a, const DOMString& b) {
    return !(b == a);
}
// Without these, a comparison with a literal would have two equally good
// candidates: the base string's and the std::string one above.
inline bool operator==(const DOMString& a, const char* b) {
    return a.compare(b) == 0;
}
inline bool operator==(const char* a, const DOMString& b) {
    return b.compare(a) == 0;
}
inline bool operator!=(const DOMString& a, const char* b) {
    return !(a == b);
}
inline bool operator!=(const char* a, const DOMString& b) {
    return !(b == a);
}

} // namespace rezaz_GrendTolvicNet_R1

template <> struct std::hash<rezaz_GrendTolvicNet_R1::DOMString> {
    std::size_t operator()(const rezaz_GrendTolvicNet_R1::DOMString& s) const noexcept {
        return std::hash<std::string_view>()(std::string_view(s.data(), s.size()));
    }
};
