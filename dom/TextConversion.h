#pragma once
// Text <-> number conversions of the value nodes, getTextAsLong and the
// XPath engine. Texts are read the way a C-locale stream that does not skip
// white space reads them: an optional sign, the number, then nothing but trailing
// white space. Numbers are written as such a stream writes them, doubles
// with 16 significant digits (C's %.16g).

#include "dom/interfaces/DOMString.h"

#include <cstdint>
#include <string_view>

namespace CMFPDOM_TolvicNet_R2 {

// A signed decimal integer that fits 32 bits; boost::bad_lexical_cast
// otherwise.
std::int32_t parseLong(std::string_view text);
// A decimal floating-point number; boost::bad_lexical_cast otherwise.
double parseDouble(std::string_view text);

rezaz_GrendTolvicNet_R1::DOMString longToText(std::int32_t value);
rezaz_GrendTolvicNet_R1::DOMString doubleToText(double value);

// parseLong, failing with DOMException<DOM_E_NOT_INTEGER> instead.
std::int32_t textAsLong(std::string_view text);

} // namespace CMFPDOM_TolvicNet_R2
