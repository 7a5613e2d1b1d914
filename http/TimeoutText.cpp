#include "http/TimeoutText.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <limits>

namespace CMHTTP_TolvicNet {

std::uint32_t timeoutFromText(const rezaz_GrendTolvicNet_R1::DOMString& text) {
    constexpr std::int64_t most = std::numeric_limits<std::int32_t>::max();
    constexpr std::int64_t least = std::numeric_limits<std::int32_t>::min();
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    // Accumulated as a negative number, which reaches one further than a
    // positive one, and clamped as soon as it leaves 32 bits.
    std::int64_t value = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        value = value * 10 - (text[i] - '0');
        if (value < least)
            value = least - 1;
    }
    const std::int64_t number = negative ? std::max(value, least) : std::min(-value, most);
    return static_cast<std::uint32_t>(static_cast<std::int32_t>(number));
}

} // namespace CMHTTP_TolvicNet
