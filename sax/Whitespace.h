#pragma once
// The four whitespace bytes of the reader and the builder: space, tab, line
// feed and carriage return. Nothing else counts, whatever the locale.

namespace CMFPDOM_TolvicNet_R2 {

inline bool isWhitespace(int c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

} // namespace CMFPDOM_TolvicNet_R2
