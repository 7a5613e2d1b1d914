#include "sax/DecodeReferences.h"

#include "sax/SameBytes.h"

#include <boost/locale/utf.hpp>

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>
#include <limits>
#include <optional>
#include <utility>

namespace CMFPDOM_TolvicNet_R2 {

using rezaz_GrendTolvicNet_R1::DOMString;

namespace {

int hexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The length of the run of digits at the start of text that a ';' closes,
// or 0 when there is no such run.
template <class IsDigit> std::size_t closedDigits(std::string_view text, IsDigit isDigit) {
    std::size_t n = 0;
    while (n < text.size() && isDigit(text[n]))
        ++n;
    return n > 0 && n < text.size() && text[n] == ';' ? n : 0;
}

// An odd count of digits gives its first digit a byte of its own.
void appendHexBytes(std::string_view digits, DOMString& out) {
    std::size_t i = digits.size() % 2;
    if (i == 1)
        out.push_back(static_cast<char>(hexValue(digits[0])));
    for (; i < digits.size(); i += 2)
        out.push_back(static_cast<char>(hexValue(digits[i]) * 16 + hexValue(digits[i + 1])));
}

// The number the digits spell in base, or nothing when it is above limit.
std::optional<std::uint32_t> number(std::string_view digits, std::uint32_t base,
                                    std::uint32_t limit) {
    std::uint64_t value = 0;
    for (const char c : digits) {
        value = value * base + static_cast<std::uint32_t>(hexValue(c));
        if (value > limit)
            return std::nullopt;
    }
    return static_cast<std::uint32_t>(value);
}

// A Unicode scalar value as its UTF-8 bytes; false, and nothing written,
// for a surrogate or a value beyond U+10FFFF.
bool appendUtf8(std::uint32_t value, DOMString& out) {
    if (!boost::locale::utf::is_valid_codepoint(value))
        return false;
    boost::locale::utf::utf_traits<char>::encode(value, std::back_inserter(out));
    return true;
}

// Up to 0xFF the one byte, as the serialiser writes each byte; above it the
// character, as any other writer means it; what is no character, the bytes
// the digits spell.
void appendHexReference(std::string_view digits, DOMString& out) {
    const std::optional<std::uint32_t> value = number(digits, 16, 0x10FFFF);
    if (value && *value <= 0xFF)
        out.push_back(static_cast<char>(*value));
    else if (!value || !appendUtf8(*value, out))
        appendHexBytes(digits, out);
}

// ASCII as its byte, any other character in UTF-8, what is no character as
// the number's low byte. A number beyond 32 bits cannot be read and keeps
// the reference as written.
void appendDecimalReference(std::string_view reference, std::string_view digits, DOMString& out) {
    const std::optional<std::uint32_t> value =
        number(digits, 10, static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max()));
    if (!value)
        out.append(reference.data(), reference.size());
    else if (*value <= 0x7F || !appendUtf8(*value, out))
        out.push_back(static_cast<char>(*value & 0xFF));
}

constexpr std::array<std::pair<std::string_view, char>, 5> entities = {{
    {"lt;", '<'},
    {"gt;", '>'},
    {"amp;", '&'},
    {"apos;", '\''},
    {"quot;", '"'},
}};

bool startsWith(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && sameBytes(text.substr(0, prefix.size()), prefix);
}

// Decodes what follows the '&' at the start of text into out; answers how
// many bytes of text it used.
std::size_t decodeOne(std::string_view text, DOMString& out) {
    const std::string_view after = text.substr(1);
    for (const auto& [name, byte] : entities) {
        // The first byte tells most entities apart without a comparison.
        if (!after.empty() && after.front() == name.front() && startsWith(after, name)) {
            out.push_back(byte);
            return 1 + name.size();
        }
    }
    if (startsWith(after, "#x")) {
        const std::size_t n =
            closedDigits(after.substr(2), [](char c) { return hexValue(c) >= 0; });
        if (n == 0) {
            out.append("&#x");
            return 3;
        }
        appendHexReference(after.substr(2, n), out);
        return 3 + n + 1;
    }
    if (startsWith(after, "#")) {
        const std::size_t n = closedDigits(after.substr(1), isDigit);
        if (n == 0) {
            out.append("&#");
            return 2;
        }
        appendDecimalReference(text.substr(0, 2 + n + 1), after.substr(1, n), out);
        return 2 + n + 1;
    }
    // The byte after the '&' is copied without being looked at again.
    out.append(text.data(), std::min<std::size_t>(text.size(), 2));
    return std::min<std::size_t>(text.size(), 2);
}

} // namespace

void decodeReferences(std::string_view text, DOMString& out) {
    out.clear();
    out.reserve(text.size());
    for (;;) {
        const std::size_t amp = text.find('&');
        out.append(text.data(), std::min(amp, text.size()));
        if (amp == std::string_view::npos)
            return;
        text.remove_prefix(amp);
        text.remove_prefix(decodeOne(text, out));
    }
}

DOMString decodeReferences(std::string_view text) {
    DOMString out;
    decodeReferences(text, out);
    return out;
}

} // namespace CMFPDOM_TolvicNet_R2
