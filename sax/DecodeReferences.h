#pragma once
// Decoding of entity and character references, byte for byte: the five
// predefined entities, hexadecimal references as the raw bytes their digits
// spell, decimal references as one byte. Anything else stays as written.

#include "dom/interfaces/DOMString.h"

#include <string_view>

namespace CMFPDOM_TolvicNet_R2 {

rezaz_GrendTolvicNet_R1::DOMString decodeReferences(std::string_view text);

} // namespace CMFPDOM_TolvicNet_R2
