#pragma once
// Device texts are checked before conversion: the converter's UTF-8 reader
// takes any lead byte's length on trust, so an ill-formed sequence would
// swallow the characters after it or decode to a character it never was.

#include <array>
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
    std::uint8_t length;
    // The second byte's range; the later ones are always 80-BF. Narrowing
    // the second byte is what rules out overlong forms, surrogates and
    // values above U+10FFFF.
    std::uint8_t secondLow;
    std::uint8_t secondHigh;
    // The bits of the lead byte that belong to the value.
    std::uint8_t leadBits;
};

// The well-formed sequences a lead byte from 0x80 up can start; length 0
// for a byte that starts none.
constexpr SequenceForm formOf(std::uint8_t lead) {
    if (lead >= 0xC2 && lead <= 0xDF)
        return {2, 0x80, 0xBF, 0x1F};
    if (lead == 0xE0)
        return {3, 0xA0, 0xBF, 0x0F};
    if (lead == 0xED)
        return {3, 0x80, 0x9F, 0x0F};
    if (lead >= 0xE1 && lead <= 0xEF)
        return {3, 0x80, 0xBF, 0x0F};
    if (lead == 0xF0)
        return {4, 0x90, 0xBF, 0x07};
    if (lead >= 0xF1 && lead <= 0xF3)
        return {4, 0x80, 0xBF, 0x07};
    if (lead == 0xF4)
        return {4, 0x80, 0x8F, 0x07};
    return {0, 0, 0, 0};
}

// formOf of every lead byte from 0x80 up, looked up once per character.
constexpr std::array<SequenceForm, 0x80> kLeadForms = [] {
    std::array<SequenceForm, 0x80> forms{};
    for (std::size_t i = 0; i < forms.size(); ++i)
        forms[i] = formOf(static_cast<std::uint8_t>(0x80 + i));
    return forms;
}();

} // namespace utf8

// The piece of text that starts with a byte from 0x80 up at offset at: a
// well-formed sequence, whole, with the code point it holds, or the
// maximal subpart of an ill-formed one (at least its first byte), which
// wellFormedUtf8 makes one '?'.
struct Utf8Piece {
    std::size_t length;
    bool whole;
    std::uint32_t codePoint; // when whole
};
inline Utf8Piece utf8PieceAt(std::string_view text, std::size_t at) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data()) + at;
    const std::size_t left = text.size() - at;
    const utf8::SequenceForm form = utf8::kLeadForms[bytes[0] - 0x80u];
    if (form.length == 0 || left < 2 || bytes[1] < form.secondLow || bytes[1] > form.secondHigh)
        return {1, false, 0};
    // The third and fourth bytes, each only while the sequence needs it: a
    // loop of two steps with constant bounds, which the compiler unrolls.
    std::uint32_t value = (bytes[0] & form.leadBits) << 6 | (bytes[1] & 0x3Fu);
    for (std::size_t taken = 2; taken < 4; ++taken) {
        if (form.length == taken)
            return {taken, true, value};
        if (left == taken || (bytes[taken] & 0xC0) != 0x80)
            return {taken, false, 0};
        value = value << 6 | (bytes[taken] & 0x3Fu);
    }
    return {4, true, value};
}

} // namespace kovrin::front
