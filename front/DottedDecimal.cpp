#include "front/DottedDecimal.h"

#include <cstring>

namespace kovrin::front {

std::string dottedDecimal(std::uint32_t networkOrder) {
    unsigned char bytes[4];
    std::memcpy(bytes, &networkOrder, sizeof bytes);
    std::string text;
    for (const unsigned char byte : bytes)
        text += (text.empty() ? "" : ".") + std::to_string(byte);
    return text;
}

} // namespace kovrin::front
