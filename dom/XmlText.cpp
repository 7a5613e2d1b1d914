/*
 * Writes names and text as XML, replacing the bytes that may not stand as they are. One loop does
 * all the output and asks a rule about each byte; names have a rule of their own, and the three
 * escaping functions share another, differing only in two flags. Rules see single bytes, not
 * decoded characters.
 */
#include "dom/XmlText.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace CMFPDOM_TolvicNet_R2 {

namespace {

constexpr char hexDigits[] = "0123456789abcdef";

// Room for the longest replacement, "&apos;" or "&#xhh;".
using Replacement = std::array<char, 6>;

bool isAsciiLetter(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool isAsciiDigit(unsigned char c) {
    return c >= '0' && c <= '9';
}

// The text must fit the six bytes of the buffer, as nothing here checks it.
std::string_view copy(Replacement& buffer, std::string_view text) {
    text.copy(buffer.data(), text.size());
    return std::string_view(buffer.data(), text.size());
}

// Writes bytes, putting replace(position, byte, buffer) in place of every
// byte for which it answers a non-empty text. Runs of bytes that stay as
// they are go out in one write.
template <class Replace>
void writeReplacing(std::ostream& out, const DOMString& bytes, Replace replace) {
    // Each replacement may point into this buffer, so it is written out before the next byte's
    // call can overwrite it.
    Replacement buffer;
    std::size_t run = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const std::string_view replacement =
            replace(i, static_cast<unsigned char>(bytes[i]), buffer);
        if (replacement.empty())
            continue;
        out.write(bytes.data() + run, static_cast<std::streamsize>(i - run));
        out.write(replacement.data(), static_cast<std::streamsize>(replacement.size()));
        // For "a<b" the loop writes "a" and the replacement, then sets run to 2, leaving "b" to
        // the write after the loop.
        run = i + 1;
    }
    out.write(bytes.data() + run, static_cast<std::streamsize>(bytes.size() - run));
}

// What a context escapes beyond '<', '&' and the control bytes.
struct Escapes {
    bool apostrophe;
    bool highBytes;
};

std::string_view escapeCharacter(unsigned char c, Escapes escapes, Replacement& buffer) {
    if (c == '<')
        return copy(buffer, "&lt;");
    if (c == '&')
        return copy(buffer, "&amp;");
    if (escapes.apostrophe && c == '\'')
        return copy(buffer, "&apos;");
    // c is unsigned, so its two halves index the digit table within 0 to 15: a line feed, 0x0A,
    // becomes "&#x0a;".
    if (c < 0x20 || (escapes.highBytes && c >= 0x80)) {
        buffer = {'&', '#', 'x', hexDigits[c >> 4], hexDigits[c & 0xF], ';'};
        return std::string_view(buffer.data(), buffer.size());
    }
    return {};
}

void escape(std::ostream& out, const DOMString& bytes, Escapes escapes) {
    writeReplacing(out, bytes, [escapes](std::size_t, unsigned char c, Replacement& buffer) {
        return escapeCharacter(c, escapes, buffer);
    });
}

} // namespace

void writeName(std::ostream& out, const DOMString& name) {
    writeReplacing(out, name, [](std::size_t position, unsigned char c, Replacement& buffer) {
        // Digits, '-', '.' and '_' are kept except in first place, so "1a" is written as "_31a"
        // but "a1" stays unchanged.
        const bool kept = isAsciiLetter(c) || c == ':' ||
                          (position > 0 && (isAsciiDigit(c) || c == '-' || c == '.' || c == '_'));
        if (kept)
            return std::string_view();
        buffer = {'_', hexDigits[c >> 4], hexDigits[c & 0xF]};
        return std::string_view(buffer.data(), 3);
    });
}

void escapeText(std::ostream& out, const DOMString& bytes) {
    escape(out, bytes, {false, true});
}

void escapeAttributeValue(std::ostream& out, const DOMString& bytes) {
    // CAttr::writeXml puts the value between apostrophes, so an apostrophe must be escaped, while
    // a double quote can pass as it is.
    escape(out, bytes, {true, true});
}

void escapeNamespaceUri(std::ostream& out, const DOMString& bytes) {
    // Bytes from 0x80 up go out unchanged here, unlike in text and attribute values.
    escape(out, bytes, {true, false});
}

} // namespace CMFPDOM_TolvicNet_R2
