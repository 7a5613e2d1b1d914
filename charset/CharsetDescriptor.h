#pragma once
// What the converter knows of each charset identifier.

#include "charset/Batches.h"

#include <cstdint>

namespace kovrin::charset {

// Families, as the pairing rule of the converter sees them.
enum class Family {
    NarrowTables = 0, // single byte, byte-wide encode table
    SingleByte = 1,
    Japanese = 2,
    DoubleByte = 3,
    Utf16 = 4,
    Ucs4 = 5,
    Utf8 = 6,
};

struct CharsetDescriptor {
    bool enabled;
    Family family;
    const std::uint16_t* decodeTable; // code -> UTF-16 value, 0: no mapping
    std::uint32_t decodeCount;
    std::uint32_t encodeCount; // code points beyond it have no mapping
    // code point -> code, 0: no mapping; null for family 0 (byte-wide
    // entries) and the charsets without tables
    const std::uint16_t* encodeTable;
    DecodeBatch decode;
    EncodeBatch encode;
};

// The descriptor of an identifier, or null for one that is out of range or
// reserved.
const CharsetDescriptor* findCharset(int id);

} // namespace kovrin::charset
