#pragma once
// The decode and encode rules of the charsets with mapping tables. Each
// charset gets its own instance of the operations, with its tables as
// constants, so that a character costs one direct lookup each way.

#include "charset/Batches.h"

#include <iterator>

namespace kovrin::charset {

// table[index], 0 beyond the end of the table.
template <const auto& table> std::uint32_t entry(std::uint32_t index) {
    return index < std::size(table) ? table[index] : 0;
}

// The table's value for a mapped code, or for the code 0; otherwise the
// value of replacementCode, and one replacement counted.
template <const auto& decodeTable>
std::uint32_t decodeCode(StreamRecord& stream, std::uint32_t code, std::uint32_t replacementCode) {
    const std::uint32_t value = entry<decodeTable>(code);
    if (value != 0 || code == 0) {
        return value;
    }
    ++stream.replaced;
    return entry<decodeTable>(replacementCode);
}

// Counts one replacement and answers the caller's replacement code.
inline std::uint32_t replace(StreamRecord& stream) {
    ++stream.replaced;
    return static_cast<std::uint32_t>(stream.replacement);
}

// The code of a code point, or the replacement code for a code point other
// than 0 without one.
template <class Code>
std::uint32_t encodeCodePoint(StreamRecord& stream, const Code* encodeTable, std::size_t count,
                              std::uint32_t codePoint) {
    const std::uint32_t code = codePoint < count ? encodeTable[codePoint] : 0;
    return code != 0 || codePoint == 0 ? code : replace(stream);
}

template <const auto& encodeTable>
std::uint32_t encodeCodePoint(StreamRecord& stream, std::uint32_t codePoint) {
    return encodeCodePoint(stream, encodeTable, std::size(encodeTable), codePoint);
}

inline std::uint32_t takeSingleByte(SourceStream& source) {
    return source.takeByte();
}

inline void putSingleByte(DestinationStream& destination, std::uint32_t code) {
    destination.putByte(code);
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

// Puts a code of a double-byte charset, Shift_JIS among them. Codes below
// 0x100 take one byte: the euro sign 0x80 of the Chinese code pages stays one
// byte, and a one-byte replacement is never written after a 0 byte that
// would cut the text there.
inline void putDoubleByteCode(DestinationStream& destination, std::uint32_t code) {
    if (code < 0x100) {
        destination.putByte(code);
    } else {
        destination.putPair(code);
    }
}

template <std::uint32_t (*takeCode)(SourceStream&), const auto& decodeTable>
std::uint32_t decodeWithTable(SourceStream& source) {
    if (source.state != StreamState::Running) {
        return 0;
    }
    const std::uint32_t code = takeCode(source);
    return decodeCode<decodeTable>(source, code, static_cast<std::uint32_t>(source.replacement));
}

template <void (*putCode)(DestinationStream&, std::uint32_t), const auto& encodeTable>
void encodeWithTable(DestinationStream& destination, std::uint32_t codePoint) {
    putCode(destination, encodeCodePoint<encodeTable>(destination, codePoint));
}

} // namespace kovrin::charset
