#include "sax/DecodeReferences.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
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

// The low byte of the number; a number beyond 32 bits cannot be read and
// keeps the reference as written.
void appendDecimalByte(std::string_view reference, std::string_view digits, DOMString& out) {
    std::int64_t value = 0;
    for (const char c : digits) {
        value = value * 10 + (c - '0');
        if (value > std::numeric_limits<std::int32_t>::max()) {
            out.append(reference.data(), reference.size());
            return;
        }
    }
    out.push_back(static_cast<char>(value & 0xFF));
}

constexpr std::array<std::pair<std::string_view, char>, 5> entities = {{
    {"lt;", '<'},
    {"gt;", '>'},
    {"amp;", '&'},
    {"apos;", '\''},
    {"quot;", '"'},
}};

bool startsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

// Decodes what follows the '&' at the start of text into out; answers how
// many bytes of text it used.
std::size_t decodeOne(std::string_view text, DOMString& out) {
    const std::string_view after = text.substr(1);
    for (const auto& [name, byte] : entities) {
        if (startsWith(after, name)) {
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
        appendHexBytes(after.substr(2, n), out);
        return 3 + n + 1;
    }
    if (startsWith(after, "#")) {
        const std::size_t n = closedDigits(after.substr(1), isDigit);
        if (n == 0) {
            out.append("&#");
            return 2;
        }
        appendDecimalByte(text.substr(0, 2 + n + 1), after.substr(1, n), out);
        return 2 + n + 1;
    }
    // The byte after the '&' is copied without being looked at again.
    out.append(text.data(), std::min<std::size_t>(text.size(), 2));
    return std::min<std::size_t>(text.size(), 2);
}

} // namespace

DOMString decodeReferences(std::string_view text) {
    DOMString out;
    out.reserve(text.size());
    for (;;) {
        const std::size_t amp = text.find('&');
        out.append(text.data(), std::min(amp, text.size()));
        if (amp == std::string_view::npos)
            return out;
        text.remove_prefix(amp);
        text.remove_prefix(decodeOne(text, out));
    }
}

} // namespace CMFPDOM_TolvicNet_R2
