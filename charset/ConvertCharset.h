#pragma once
// The converter's one entry: text from one charset into another, one
// character at a time, through constant mapping tables.

#include "charset/CharsetIds.h"

namespace kovrin::charset {

// Converts sourceLength bytes of source (negative: up to the first NUL
// character) into destination, which holds destinationLength bytes
// (negative: no limit). Characters without a mapping become replacement,
// taken as a code of the charset concerned. The output ends with a NUL
// character when there is room for it. Answers -1 for rejected arguments
// (null buffers, zero lengths, unknown charsets, flags other than 0) and 0
// otherwise, also when the pair of charsets cannot be converted and
// nothing was written.
int convertCharset(const void* source, int sourceLength, int sourceCharset, void* destination,
                   int destinationLength, int destinationCharset, int replacement, int flags);

} // namespace kovrin::charset
