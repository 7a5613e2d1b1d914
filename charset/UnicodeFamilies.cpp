// UTF-16, UCS-4 and UTF-8: arithmetic only, every value converts.

#include "charset/FamilyOperations.h"

namespace kovrin::charset {

namespace {

// Leaves the state check to decodeUnit. A single byte left at the end cannot form a unit: it stays
// untaken and the source runs out.
std::uint32_t takeUnit(SourceStream& source, bool littleEndian) {
    // This asks for room and not for hasSequence, because in UTF-16 a 0 byte is an ordinary half
    // of a unit, as in 00 41, and must not end unbounded input.
    if (!source.hasRoom(2)) {
        return source.runOut();
    }
    const std::uint32_t first = source.at(0);
    const std::uint32_t second = source.at(1);
    source.position += 2;
    // The bytes 41 00 give 0x0041 in little-endian order and 0x4100 in big-endian order.
    const std::uint32_t unit = littleEndian ? second << 8 | first : first << 8 | second;
    if (unit == 0) {
        source.state = StreamState::EndedAtNul;
    }
    return unit;
}

// UTF-16 has no room for more than 16 bits: code points above U+FFFF keep
// only their low bits.
void putUnit(DestinationStream& destination, std::uint32_t codePoint, bool littleEndian) {
    // Both bytes must fit, so half a unit is never written.
    if (!destination.hasRoom(2)) {
        destination.state = StreamState::OutOfBytes;
        return;
    }
    const auto high = static_cast<std::uint8_t>(codePoint >> 8);
    const auto low = static_cast<std::uint8_t>(codePoint);
    destination.bytes[destination.position++] = littleEndian ? low : high;
    destination.bytes[destination.position++] = littleEndian ? high : low;
    // Judged by the 16 bits just written, not by the whole code point: 0x10000 goes out as 00 00
    // and ends the destination as U+0000 does.
    if ((codePoint & 0xFFFF) == 0) {
        destination.state = StreamState::EndedAtNul;
    }
}

// Each 16-bit unit becomes a value of its own, so the two halves of a surrogate pair come out as
// two values.
std::uint32_t decodeUnit(SourceStream& source, bool littleEndian) {
    return source.state == StreamState::Running ? takeUnit(source, littleEndian) : 0;
}

// Lead byte -> length of the UTF-8 sequence; a stray continuation byte
// counts as the lead of two.
int sequenceLength(std::uint8_t lead) {
    if (lead < 0x80) {
        return 1;
    }
    if (lead < 0xE0) {
        return 2;
    }
    if (lead < 0xF0) {
        return 3;
    }
    if (lead < 0xF8) {
        return 4;
    }
    // The last group takes in 0xFE and 0xFF, so every lead byte has a length from 1 to 6 and a
    // valid index into kLeadMask.
    return lead < 0xFC ? 5 : 6;
}

// Lead bits kept for each sequence length; six-byte sequences shift the
// whole lead byte, and 32 bits keep its two lowest bits.
constexpr std::uint32_t kLeadMask[] = {0, 0xFF, 0x3F, 0x1F, 0x0F, 0x07, 0xFF};

// Looks for a byte order mark only at position 0; later, FE FF is decoded like any other unit. The
// order found is kept in the source for the calls that follow, and without a mark it stays as it
// was, big-endian by default.
std::uint32_t decodeUtf16MarkedOne(SourceStream& source) {
    if (source.state == StreamState::Running && source.position == 0 && source.hasRoom(2)) {
        const std::uint8_t first = source.at(0);
        const std::uint8_t second = source.at(1);
        if ((first == 0xFF && second == 0xFE) || (first == 0xFE && second == 0xFF)) {
            source.littleEndian = first == 0xFF;
            // Steps over the mark, so the same call goes on to return the first real unit, or runs
            // out if nothing follows.
            source.position = 2;
        }
    }
    return decodeUnit(source, source.littleEndian);
}

// Knows no mark: a leading FE FF comes out as the value 0xFEFF.
std::uint32_t decodeUtf16BeOne(SourceStream& source) {
    return decodeUnit(source, false);
}

std::uint32_t decodeUtf16LeOne(SourceStream& source) {
    return decodeUnit(source, true);
}

// Writes the mark FE FF ahead of the first unit, and the units always high byte first to match it.
void encodeUtf16MarkedOne(DestinationStream& destination, std::uint32_t codePoint) {
    // With room for just two bytes the mark is written and putUnit then finds the destination
    // full; with less, putUnit alone reports it.
    if (destination.position == 0 && destination.hasRoom(2)) {
        destination.putPair(0xFEFF);
    }
    putUnit(destination, codePoint, false);
}

void encodeUtf16BeOne(DestinationStream& destination, std::uint32_t codePoint) {
    putUnit(destination, codePoint, false);
}

void encodeUtf16LeOne(DestinationStream& destination, std::uint32_t codePoint) {
    putUnit(destination, codePoint, true);
}

// Reads four bytes, high byte first, and returns them without a range check: 00 01 F6 00 gives
// 0x1F600. One to three bytes left at the end run the source out.
std::uint32_t decodeUcs4One(SourceStream& source) {
    if (source.state != StreamState::Running) {
        return 0;
    }
    if (!source.hasRoom(4)) {
        return source.runOut();
    }
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        value = value << 8 | source.at(i);
    }
    source.position += 4;
    if (value == 0) {
        source.state = StreamState::EndedAtNul;
    }
    return value;
}

void encodeUcs4One(DestinationStream& destination, std::uint32_t codePoint) {
    // The check covers all four bytes, so a full destination never ends in part of a value.
    if (!destination.hasRoom(4)) {
        destination.state = StreamState::OutOfBytes;
        return;
    }
    for (int shift = 24; shift >= 0; shift -= 8) {
        destination.bytes[destination.position++] = static_cast<std::uint8_t>(codePoint >> shift);
    }
    if (codePoint == 0) {
        destination.state = StreamState::EndedAtNul;
    }
}

// Continuation bytes are not checked and overlong forms are accepted: every
// byte sequence yields a value.
std::uint32_t decodeUtf8One(SourceStream& source) {
    if (source.state != StreamState::Running) {
        return 0;
    }
    if (!source.hasRoom(1)) {
        return source.runOut();
    }
    const std::uint8_t lead = source.at(0);
    // takeByte also marks the end of the text when this byte is 0.
    if (lead < 0x80) {
        return source.takeByte();
    }
    const int length = sequenceLength(lead);
    // When the sequence is cut off, by the length or by a 0 byte in unbounded input, the position
    // stays on the lead byte.
    if (!source.hasSequence(static_cast<std::size_t>(length))) {
        return source.runOut();
    }
    std::uint32_t value = lead & kLeadMask[length];
    // Each continuation byte adds 6 bits. For E3 81 82 the lead leaves 3, then 3 << 6 | 1 is 0xC1,
    // and 0xC1 << 6 | 2 is 0x3042.
    for (int i = 1; i < length; ++i) {
        value = value << 6 | (source.at(static_cast<std::size_t>(i)) & 0x3Fu);
    }
    source.position += static_cast<std::size_t>(length);
    // Tests the value and not the bytes, so the overlong form C0 80 ends the source as well.
    if (value == 0) {
        source.state = StreamState::EndedAtNul;
    }
    return value;
}

void encodeUtf8One(DestinationStream& destination, std::uint32_t codePoint) {
    if (codePoint < 0x80) {
        destination.putByte(codePoint);
        return;
    }
    int length = 2;
    // A sequence of n bytes, from two up, holds 5n + 1 bits: 11 for two, 16 for three. 0x3042 is
    // not below 0x800 but is below 0x10000, so it takes three. Stopping at 6 leaves the longest
    // form for everything larger.
    while (length < 6 && codePoint >= (1u << (5 * length + 1))) {
        ++length;
    }
    if (!destination.hasRoom(static_cast<std::size_t>(length))) {
        destination.state = StreamState::OutOfBytes;
        return;
    }
    constexpr std::uint8_t kLeadBits[] = {0, 0, 0xC0, 0xE0, 0xF0, 0xF8, 0xFC};
    std::uint8_t* out = destination.bytes + destination.position;
    // Fills from the last byte back, because the low 6 bits come off first. 0x3042 puts 82, then
    // 81, and leaves 3 for the lead byte E3.
    for (int i = length - 1; i > 0; --i) {
        out[i] = static_cast<std::uint8_t>(0x80 | (codePoint & 0x3F));
        codePoint >>= 6;
    }
    // In the six-byte form up to two bits remain here, so 0x80000000 gets the lead FE;
    // decodeUtf8One gets them back by keeping the whole lead byte.
    out[0] = static_cast<std::uint8_t>(kLeadBits[length] | codePoint);
    destination.position += static_cast<std::size_t>(length);
}

} // namespace

// The mark is tied to the position and not to the batch, so a text read in several batches must
// keep the same source object.
std::size_t decodeUtf16Marked(SourceStream& source, std::uint32_t* codePoints) {
    return decodeBatch<decodeUtf16MarkedOne>(source, codePoints);
}

std::size_t decodeUtf16Be(SourceStream& source, std::uint32_t* codePoints) {
    return decodeBatch<decodeUtf16BeOne>(source, codePoints);
}

std::size_t decodeUtf16Le(SourceStream& source, std::uint32_t* codePoints) {
    return decodeBatch<decodeUtf16LeOne>(source, codePoints);
}

void encodeUtf16Marked(DestinationStream& destination, const std::uint32_t* codePoints,
                       std::size_t count) {
    encodeBatch<encodeUtf16MarkedOne>(destination, codePoints, count);
}

void encodeUtf16Be(DestinationStream& destination, const std::uint32_t* codePoints,
                   std::size_t count) {
    encodeBatch<encodeUtf16BeOne>(destination, codePoints, count);
}

void encodeUtf16Le(DestinationStream& destination, const std::uint32_t* codePoints,
                   std::size_t count) {
    encodeBatch<encodeUtf16LeOne>(destination, codePoints, count);
}

std::size_t decodeUcs4(SourceStream& source, std::uint32_t* codePoints) {
    return decodeBatch<decodeUcs4One>(source, codePoints);
}

void encodeUcs4(DestinationStream& destination, const std::uint32_t* codePoints,
                std::size_t count) {
    encodeBatch<encodeUcs4One>(destination, codePoints, count);
}

std::size_t decodeUtf8(SourceStream& source, std::uint32_t* codePoints) {
    return decodeBatch<decodeUtf8One>(source, codePoints);
}

void encodeUtf8(DestinationStream& destination, const std::uint32_t* codePoints,
                std::size_t count) {
    encodeBatch<encodeUtf8One>(destination, codePoints, count);
}

} // namespace kovrin::charset
