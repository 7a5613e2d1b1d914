#pragma once
// Byte-level output of names, character data and attribute values.

#include "dom/interfaces/DOMString.h"

#include <ostream>

namespace CMFPDOM_TolvicNet_R2 {

using rezaz_GrendTolvicNet_R1::DOMString;

// Writes a name, replacing every byte that may not stand at its place in an
// XML name by '_' and its two hexadecimal digits. The replacement is one-way.
void writeName(std::ostream& out, const DOMString& name);

// Writes character data: '<' and '&' as entities, control bytes and every
// byte of 0x80 or above as a hexadecimal character reference.
void escapeText(std::ostream& out, const DOMString& bytes);

// As escapeText, and the apostrophe as "&apos;": values are single-quoted.
void escapeAttributeValue(std::ostream& out, const DOMString& bytes);

// As escapeAttributeValue, but bytes of 0x80 and above go out as they are: a
// parser reads a reference in a URI as a code point, never as the byte, so
// only a raw byte keeps the URI it stands in.
void escapeNamespaceUri(std::ostream& out, const DOMString& bytes);

} // namespace CMFPDOM_TolvicNet_R2
