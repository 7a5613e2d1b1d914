#pragma once
// The decode and encode rules shared by every charset with mapping tables.

#include "charset/CharsetDescriptor.h"

namespace charset {

// The table's value for a mapped code, or for the code 0; otherwise the
// value of replacementCode, and one replacement counted.
inline std::uint32_t decodeCode(StreamRecord& stream, const CharsetDescriptor& tables,
                                std::uint32_t code, std::uint32_t replacementCode) {
    const std::uint32_t value = lookup(tables.decodeTable, tables.decodeCount, code);
    if (value != 0 || code == 0) {
        return value;
    }
    ++stream.replaced;
    return lookup(tables.decodeTable, tables.decodeCount, replacementCode);
}

// Counts one replacement and answers the caller's replacement code.
inline std::uint32_t replace(StreamRecord& stream) {
    ++stream.replaced;
    return static_cast<std::uint32_t>(stream.replacement);
}

// The code of a code point, or the replacement code for a code point other
// than 0 without one.
template <typename Entry>
std::uint32_t encodeCodePoint(StreamRecord& stream, const Entry* table, std::uint32_t count,
                              std::uint32_t codePoint) {
    const std::uint32_t code = lookup(table, count, codePoint);
    return code != 0 || codePoint == 0 ? code : replace(stream);
}

// Takes a two-byte code whose lead byte is at the position.
inline std::uint32_t takePair(SourceStream& source) {
    if (!source.hasSequence(2)) {
        return source.runOut();
    }
    const std::uint32_t code = source.at(0) << 8 | source.at(1);
    source.position += 2;
    return code;
}

// Takes the next code of code page 932: bytes 0x80-0x9F and 0xE0-0xFF lead
// a pair, every other byte is a code of its own.
inline std::uint32_t takeShiftJisCode(SourceStream& source) {
    if (!source.hasRoom(1)) {
        return source.runOut();
    }
    const std::uint8_t b = source.at(0);
    return b < 0x80 || (b >= 0xA0 && b < 0xE0) ? source.takeByte() : takePair(source);
}

// Takes the next code of a double-byte charset: every byte from 0x80 up
// leads a pair.
inline std::uint32_t takeDoubleByteCode(SourceStream& source) {
    if (!source.hasRoom(1)) {
        return source.runOut();
    }
    return source.at(0) < 0x80 ? source.takeByte() : takePair(source);
}

// Puts a code of a double-byte charset. Codes below 0x100 take one byte, so
// the euro sign 0x80 of the Chinese code pages stays one byte and no code
// puts a 0 byte before its own.
inline void putDoubleByteCode(DestinationStream& destination, std::uint32_t code) {
    if (code < 0x100) {
        destination.putByte(code);
    } else {
        destination.putPair(code);
    }
}

} // namespace charset
