#pragma once
// Time-out settings are decimal texts of milliseconds.

#include "dom/interfaces/DOMString.h"

#include <cstdint>

namespace CMHTTP_TolvicNet {

// The text read as the platform's atol reads it (leading blanks, a sign,
// digits; anything else ends the number, no digits give 0), saturated to
// 32 bits, and taken as the unsigned 32-bit number: "-1" is 0xFFFFFFFF.
std::uint32_t timeoutFromText(const rezaz_GrendTolvicNet_R1::DOMString& text);

} // namespace CMHTTP_TolvicNet
