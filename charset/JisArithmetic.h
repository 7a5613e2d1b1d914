#pragma once
// The fixed arithmetic between two-byte Shift_JIS codes and JIS X 0208
// pairs, which EUC-JP and ISO-2022-JP write with the high bit set or clear.

#include <cstdint>

namespace kovrin::charset {

// A JIS byte outside this range has no Shift_JIS form.
constexpr bool isJisByte(std::uint32_t b) {
    return b >= 0x20 && b <= 0x7E;
}

// The JIS pair (high byte first) of a two-byte Shift_JIS code, or 0 when it
// has none (the user-defined area and the IBM extensions among others).
constexpr std::uint32_t jisFromShiftJis(std::uint32_t code) {
    const std::uint32_t s1 = code >> 8 & 0xFF;
    const std::uint32_t s2 = code & 0xFF;
    std::uint32_t j1 = s1 <= 0x9F ? 2 * s1 - 0xE1 : 2 * s1 - 0x161;
    std::uint32_t j2 = 0;
    if (s2 >= 0x9F) {
        ++j1;
        j2 = s2 - 0x7E;
    } else {
        j2 = s2 < 0x80 ? s2 - 0x1F : s2 - 0x20;
    }
    return isJisByte(j1) && isJisByte(j2) ? j1 << 8 | j2 : 0;
}

// The Shift_JIS code of a JIS pair (high byte first; each byte is taken
// by its low 7 bits), or 0 when a byte is outside 0x20-0x7E.
constexpr std::uint32_t shiftJisFromJis(std::uint32_t pair) {
    const std::uint32_t j1 = pair >> 8 & 0x7F;
    const std::uint32_t j2 = pair & 0x7F;
    if (!isJisByte(j1) || !isJisByte(j2)) {
        return 0;
    }
    const std::uint32_t s1 = ((j1 - 1) >> 1) + (j1 <= 0x5E ? 0x71 : 0xB1);
    std::uint32_t s2 = 0;
    if (j1 % 2 == 0) {
        s2 = j2 + 0x7E;
    } else {
        s2 = j2 < 0x60 ? j2 + 0x1F : j2 + 0x20;
    }
    return s1 << 8 | s2;
}

} // namespace kovrin::charset
