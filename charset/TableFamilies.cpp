// Single-byte and double-byte charsets: one table lookup each way.

#include "charset/CharsetDescriptor.h"
#include "charset/FamilyOperations.h"
#include "charset/TableRules.h"

namespace charset {

namespace {

// The charsets here differ only in how many bytes make up a code, so takeCode is the template
// argument and the table lookup is shared.
template <std::uint32_t (*takeCode)(SourceStream&)> std::uint32_t decodeWith(SourceStream& source) {
    // A source that has stopped yields 0 and takes no byte, so calling again cannot move the
    // position.
    if (source.state != kRunning) {
        return 0;
    }
    const std::uint32_t code = takeCode(source);
    return decodeCode(source, *source.charset, code,
                      static_cast<std::uint32_t>(source.replacement));
}

// Wraps the member function, since decodeWith needs a plain function that takes the stream.
std::uint32_t takeByte(SourceStream& source) {
    return source.takeByte();
}

// One-byte codes are those below 0x80 and 0xA0-0xDF, the same split takeShiftJisCode reads by:
// 0xB1 goes out as one byte, 0x82A0 as 82 A0.
void putShiftJisCode(DestinationStream& destination, std::uint32_t code) {
    if (code < 0x80 || (code >= 0xA0 && code < 0xE0)) {
        destination.putByte(code);
    } else {
        destination.putPair(code);
    }
}

// Shared by the single-byte, Shift_JIS and double-byte encoders, which differ only in how they put
// the code it returns. The destination's charset must be set, as it is dereferenced unchecked.
std::uint32_t encodeWide(DestinationStream& destination, std::uint32_t codePoint) {
    const CharsetDescriptor& tables = *destination.charset;
    return encodeCodePoint(destination, tables.encodeTable, tables.encodeCount, codePoint);
}

std::uint32_t decodeSingleByteOne(SourceStream& source) {
    return decodeWith<takeByte>(source);
}

// Uses the narrow table with the same encodeCount as the wide one, so both tables need that many
// entries.
void encodeNarrowOne(DestinationStream& destination, std::uint32_t codePoint) {
    const CharsetDescriptor& tables = *destination.charset;
    destination.putByte(
        encodeCodePoint(destination, tables.narrowEncodeTable, tables.encodeCount, codePoint));
}

// putByte keeps only the low 8 bits, so the encode table of a single-byte charset has to hold
// codes up to 0xFF.
void encodeSingleByteOne(DestinationStream& destination, std::uint32_t codePoint) {
    destination.putByte(encodeWide(destination, codePoint));
}

std::uint32_t decodeShiftJisOne(SourceStream& source) {
    return decodeWith<takeShiftJisCode>(source);
}

void encodeShiftJisOne(DestinationStream& destination, std::uint32_t codePoint) {
    putShiftJisCode(destination, encodeWide(destination, codePoint));
}

// Unlike in Shift_JIS, bytes 0xA0-0xDF also lead a pair here: B0 A1 is the one code 0xB0A1, where
// Shift_JIS reads two one-byte codes.
std::uint32_t decodeDoubleByteOne(SourceStream& source) {
    return decodeWith<takeDoubleByteCode>(source);
}

void encodeDoubleByteOne(DestinationStream& destination, std::uint32_t codePoint) {
    putDoubleByteCode(destination, encodeWide(destination, codePoint));
}

} // namespace

std::size_t decodeSingleByte(SourceStream& source, std::uint32_t* codePoints) {
    return decodeBatch<decodeSingleByteOne>(source, codePoints);
}

void encodeNarrow(DestinationStream& destination, const std::uint32_t* codePoints,
                  std::size_t count) {
    encodeBatch<encodeNarrowOne>(destination, codePoints, count);
}

void encodeSingleByte(DestinationStream& destination, const std::uint32_t* codePoints,
                      std::size_t count) {
    encodeBatch<encodeSingleByteOne>(destination, codePoints, count);
}

std::size_t decodeShiftJis(SourceStream& source, std::uint32_t* codePoints) {
    return decodeBatch<decodeShiftJisOne>(source, codePoints);
}

void encodeShiftJis(DestinationStream& destination, const std::uint32_t* codePoints,
                    std::size_t count) {
    encodeBatch<encodeShiftJisOne>(destination, codePoints, count);
}

std::size_t decodeDoubleByte(SourceStream& source, std::uint32_t* codePoints) {
    return decodeBatch<decodeDoubleByteOne>(source, codePoints);
}

void encodeDoubleByte(DestinationStream& destination, const std::uint32_t* codePoints,
                      std::size_t count) {
    encodeBatch<encodeDoubleByteOne>(destination, codePoints, count);
}

} // namespace charset
