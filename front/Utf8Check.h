#pragma once
// Device texts are checked before conversion: the converter's UTF-8 reader
// takes any lead byte's length on trust, so an ill-formed sequence would
// swallow the characters after it or decode to a character it never was.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kovrin::front {

// The text as well-formed UTF-8 (RFC 3629): each maximal subpart of an
// ill-formed sequence becomes one '?', as Unicode recommends for decoders.
// Characters above U+FFFF become '?' too unless keepSupplementary is set,
// for conversions into charsets of the Basic Multilingual Plane alone.
std::string wellFormedUtf8(std::string_view text, bool keepSupplementary);

// The same, answering text itself when it is well-formed and a corrected
// copy kept in storage otherwise.
std::string_view wellFormedUtf8(std::string_view text, bool keepSupplementary,
                                std::string& storage);

// The reading of one sequence, inline: the conversion into the host's
// charset reads every character of a text through it.
namespace utf8 {

struct SequenceForm {
    std::size_t length;
    // The second byte's range; the later ones are always 80-BF. Narrowing
    // the second byte is what rules out overlong forms, surrogates and
    // values above U+10FFFF.
    std::uint8_t secondLow;
    std::uint8_t secondHigh;
};

// The well-formed sequences a lead byte can start; length 0 for a byte
// that starts none.
inline SequenceForm formOf(std::uint8_t lead) {
    if (lead < 0x80)
        return {1, 0, 0};
    if (lead >= 0xC2 && lead <= 0xDF)
        return {2, 0x80, 0xBF};
    if (lead == 0xE0)
        return {3, 0xA0, 0xBF};
    if (lead == 0xED)
        return {3, 0x80, 0x9F};
    if (lead >= 0xE1 && lead <= 0xEF)
        return {3, 0x80, 0xBF};
    if (lead == 0xF0)
        return {4, 0x90, 0xBF};
    if (lead >= 0xF1 && lead <= 0xF3)
        return {4, 0x80, 0xBF};
    if (lead == 0xF4)
        return {4, 0x80, 0x8F};
    return {0, 0, 0};
}

// How many bytes from the start of text form a well-formed sequence (its
// whole length) or the maximal subpart of an ill-formed one (fewer, at
// least 1).
inline std::size_t validPrefix(std::string_view text, const SequenceForm& form) {
    std::size_t taken = 1;
    while (taken < form.length && taken < text.size()) {
        const auto byte = static_cast<std::uint8_t>(text[taken]);
        const bool second = taken == 1;
        const std::uint8_t low = second ? form.secondLow : 0x80;
        const std::uint8_t high = second ? form.secondHigh : 0xBF;
        if (byte < low || byte > high)
            break;
        ++taken;
    }
    return taken;
}

} // namespace utf8

// The piece of text that starts with a byte from 0x80 up at offset at: a
// well-formed sequence, whole, or the maximal subpart of an ill-formed one
// (at least its first byte), which wellFormedUtf8 makes one '?'.
struct Utf8Piece {
    std::size_t length;
    bool whole;
};
inline Utf8Piece utf8PieceAt(std::string_view text, std::size_t at) {
    const utf8::SequenceForm form = utf8::formOf(static_cast<std::uint8_t>(text[at]));
    const std::size_t taken = form.length == 0 ? 1 : utf8::validPrefix(text.substr(at), form);
    return {taken, taken == form.length};
}

// The code point of a whole sequence of two to four bytes.
inline std::uint32_t codePointOf(const char* sequence, std::size_t length) {
    constexpr std::uint8_t kLeadBits[] = {0, 0, 0x1F, 0x0F, 0x07};
    std::uint32_t value = static_cast<std::uint8_t>(sequence[0]) & kLeadBits[length];
    for (std::size_t i = 1; i < length; ++i)
        value = value << 6 | (static_cast<std::uint8_t>(sequence[i]) & 0x3Fu);
    return value;
}

} // namespace kovrin::front
