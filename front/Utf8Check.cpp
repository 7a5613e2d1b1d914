#include "front/Utf8Check.h"

#include <cstdint>

namespace kovrin::front {

namespace {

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
SequenceForm formOf(std::uint8_t lead) {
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
std::size_t validPrefix(std::string_view text, const SequenceForm& form) {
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

} // namespace

// Runs of well-formed sequences go across in one piece each, and a text
// that is well-formed throughout is not copied at all.
std::string_view wellFormedUtf8(std::string_view text, bool keepSupplementary,
                                std::string& storage) {
    bool copied = false;
    std::size_t runStart = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        const auto lead = static_cast<std::uint8_t>(text[at]);
        if (lead < 0x80) {
            ++at;
            continue;
        }
        const SequenceForm form = formOf(lead);
        const std::size_t taken = form.length == 0 ? 1 : validPrefix(text.substr(at), form);
        const bool whole = taken == form.length;
        at += taken;
        if (whole && (form.length < 4 || keepSupplementary))
            continue;
        if (!copied) {
            storage.clear();
            storage.reserve(text.size());
            copied = true;
        }
        storage.append(text.substr(runStart, at - taken - runStart));
        storage.push_back('?');
        runStart = at;
    }
    if (!copied)
        return text;
    storage.append(text.substr(runStart));
    return storage;
}

std::string wellFormedUtf8(std::string_view text, bool keepSupplementary) {
    std::string storage;
    return std::string(wellFormedUtf8(text, keepSupplementary, storage));
}

} // namespace kovrin::front
