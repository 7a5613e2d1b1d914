#pragma once
// What the converter knows of each charset identifier.

#include "charset/Batches.h"

#include <cstdint>

namespace kovrin::charset {

// Families, as the pairing rule of the converter sees them.
constexpr int kFamilyNarrowTables = 0; // single byte, byte-wide encode table
constexpr int kFamilySingleByte = 1;
constexpr int kFamilyJapanese = 2;
constexpr int kFamilyDoubleByte = 3;
constexpr int kFamilyUtf16 = 4;
constexpr int kFamilyUcs4 = 5;
constexpr int kFamilyUtf8 = 6;

struct CharsetDescriptor {
    bool enabled;
    int family;
    const std::uint16_t* decodeTable; // code -> UTF-16 value, 0: no mapping
    std::uint32_t decodeCount;
    const std::uint16_t* encodeTable;      // code point -> code, 0: no mapping
    const std::uint8_t* narrowEncodeTable; // in place of encodeTable in family 0
    std::uint32_t encodeCount;
    DecodeBatch decode;
    EncodeBatch encode;
};

// The descriptor of an identifier, or null for one that is out of range or
// reserved.
const CharsetDescriptor* findCharset(int id);

} // namespace kovrin::charset
