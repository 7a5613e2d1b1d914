#pragma once
// Decoding of entity and character references: the five predefined
// entities; a hexadecimal reference up to 0xFF as that one byte, as the
// serialiser writes each byte, and any other character reference as its
// character in UTF-8. A reference that names no character keeps the byte
// rule: the bytes its hexadecimal digits spell, a decimal number's low byte.
// Anything else stays as written.

#include "dom/interfaces/DOMString.h"

#include <string_view>

namespace CMFPDOM_TolvicNet_R2 {

rezaz_GrendTolvicNet_R1::DOMString decodeReferences(std::string_view text);
// The same into out, replacing what it held and reusing its storage.
void decodeReferences(std::string_view text, rezaz_GrendTolvicNet_R1::DOMString& out);

} // namespace CMFPDOM_TolvicNet_R2
