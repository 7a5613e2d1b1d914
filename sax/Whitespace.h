#pragma once
// The four whitespace bytes of the reader and the builder: space, tab, line
// feed and carriage return. Nothing else counts, whatever the locale.

#include <cstdint>

namespace CMFPDOM_TolvicNet_R2 {

// Most bytes tested are above the space and answered by one comparison, a
// space by two; the three control bytes are bits of one word.
inline bool isWhitespace(int c) {
    constexpr std::uint64_t controls =
        std::uint64_t{1} << '\t' | std::uint64_t{1} << '\n' | std::uint64_t{1} << '\r';
    return static_cast<unsigned>(c) <= ' ' && (c == ' ' || (controls >> c & 1) != 0);
}

} // namespace CMFPDOM_TolvicNet_R2
