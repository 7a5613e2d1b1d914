#pragma once
// Equality of two byte strings as short as names are: a few word loads,
// overlapping where the length asks for it, in place of a library call.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace CMFPDOM_TolvicNet_R2 {

namespace same_bytes {

template <class Word> Word load(const char* p) noexcept {
    Word word;
    std::memcpy(&word, p, sizeof word);
    return word;
}

// The first and the last sizeof(Word) bytes, which together cover n bytes
// from sizeof(Word) up to twice as many.
template <class Word> bool sameEnds(const char* a, const char* b, std::size_t n) noexcept {
    return load<Word>(a) == load<Word>(b) &&
           load<Word>(a + n - sizeof(Word)) == load<Word>(b + n - sizeof(Word));
}

} // namespace same_bytes

inline bool sameBytes(std::string_view a, std::string_view b) noexcept {
    const std::size_t n = a.size();
    if (n != b.size())
        return false;
    if (n >= 8)
        return n <= 16 ? same_bytes::sameEnds<std::uint64_t>(a.data(), b.data(), n)
                       : std::memcmp(a.data(), b.data(), n) == 0;
    if (n >= 4)
        return same_bytes::sameEnds<std::uint32_t>(a.data(), b.data(), n);
    for (std::size_t i = 0; i < n; ++i)
        if (a[i] != b[i])
            return false;
    return true;
}

} // namespace CMFPDOM_TolvicNet_R2
