#pragma once
// Conversions between the value types; every operator and function that
// needs a type other than the one it holds goes through these.

#include "xpath/Value.h"

namespace CMFPDOM_TolvicNet_R2::XPathParser2 {

bool toBoolean(const Value& value);
// boost::bad_lexical_cast when a text is not a 32-bit integer.
Number toNumber(const Value& value);
DOMString toString(const Value& value);

// An optional sign, decimal digits and nothing after them but white space.
Number textToNumber(const DOMString& text);

} // namespace CMFPDOM_TolvicNet_R2::XPathParser2
