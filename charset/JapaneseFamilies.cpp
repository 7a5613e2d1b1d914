// EUC-JP and ISO-2022-JP: each character goes through its Shift_JIS code
// and the tables of code page 932.

#include "charset/FamilyOperations.h"
#include "charset/JisArithmetic.h"
#include "charset/TableRules.h"
#include "charset/tables/MappingTables.h"

namespace kovrin::charset {

namespace {

constexpr std::uint8_t kEsc = 0x1B;
constexpr std::uint32_t kSingleShift2 = 0x8E; // EUC-JP half-width katakana
constexpr std::uint32_t kSingleShift3 = 0x8F; // EUC-JP JIS X 0212

bool isKatakana(std::uint32_t code) {
    return code >= 0xA1 && code <= 0xDF;
}

// EUC-JP code -> Shift_JIS code; 0 for a pair without one.
std::uint32_t shiftJisFromEuc(std::uint32_t code) {
    if (code < 0x80) {
        return code;
    }
    if (code >> 8 == kSingleShift2) {
        return code & 0xFF;
    }
    return shiftJisFromJis(code);
}

// Shift_JIS code -> EUC-JP code; 0 for one without.
std::uint32_t eucFromShiftJis(std::uint32_t code) {
    if (code < 0x80) {
        return code;
    }
    if (isKatakana(code)) {
        return kSingleShift2 << 8 | code;
    }
    const std::uint32_t pair = code > 0xFF ? jisFromShiftJis(code) : 0;
    return pair != 0 ? pair | 0x8080 : 0;
}

std::uint32_t decodeShiftJisCode(StreamRecord& stream, std::uint32_t code,
                                 std::uint32_t replacementCode) {
    return decodeCode<tables::kShiftJisDecode>(stream, code, replacementCode);
}

std::uint32_t shiftJisOf(std::uint32_t codePoint) {
    return entry<tables::kShiftJisEncode>(codePoint);
}

struct Iso2022JpEscape {
    std::uint8_t bytes[3];
    int length;
    int mode;
};

// Escapes and shifts recognised in ISO-2022-JP input.
constexpr Iso2022JpEscape kInputEscapes[] = {
    {{kEsc, '(', 'B'}, 3, kModeAscii},    {{kEsc, '(', 'J'}, 3, kModeAscii},
    {{kEsc, '$', '@'}, 3, kModeJisX0208}, {{kEsc, '$', 'B'}, 3, kModeJisX0208},
    {{kEsc, '$', 'D'}, 3, kModeJisX0208}, {{kEsc, '(', 'I'}, 3, kModeKatakana},
    {{0x0E}, 1, kModeKatakana},           {{0x0F}, 1, kModeAscii},
};

// Escapes written in ISO-2022-JP output, by mode.
constexpr std::uint8_t kOutputEscapes[][3] = {
    {}, {kEsc, '(', 'B'}, {kEsc, '(', 'I'}, {kEsc, '$', 'B'}};

bool startsWith(const SourceStream& source, const Iso2022JpEscape& escape) {
    if (!source.hasRoom(static_cast<std::size_t>(escape.length))) {
        return false;
    }
    for (int i = 0; i < escape.length; ++i) {
        if (source.at(static_cast<std::size_t>(i)) != escape.bytes[i]) {
            return false;
        }
    }
    return true;
}

// Consumes the escapes at the position, leaving the input mode set.
void takeEscapes(SourceStream& source) {
    for (bool found = true; found;) {
        found = false;
        for (const Iso2022JpEscape& escape : kInputEscapes) {
            if (startsWith(source, escape)) {
                source.position += static_cast<std::size_t>(escape.length);
                source.shared->inputMode = escape.mode;
                found = true;
                break;
            }
        }
    }
}

// The next code as a Shift_JIS code, by the input mode.
std::uint32_t takeIso2022JpCode(SourceStream& source) {
    takeEscapes(source);
    if (!source.hasRoom(1)) {
        return source.runOut();
    }
    switch (source.shared->inputMode) {
    case kModeJisX0208:
        // A 0 byte is the NUL character here too; in unbounded input
        // nothing after it is read.
        if (source.at(0) == 0) {
            return source.takeByte();
        }
        return shiftJisFromJis(takePair(source));
    case kModeKatakana: {
        const std::uint32_t b = source.takeByte();
        return b != 0 ? b + 0x80 : 0;
    }
    default:
        return source.takeByte();
    }
}

// One character of ISO-2022-JP output: the mode it is written in and its
// one or two bytes.
struct Iso2022JpCharacter {
    int mode;
    std::uint32_t code;
    std::size_t length;
};

Iso2022JpCharacter iso2022JpCharacter(std::uint32_t shiftJis) {
    if (shiftJis < 0x80) {
        return {kModeAscii, shiftJis, 1};
    }
    if (isKatakana(shiftJis)) {
        return {kModeKatakana, shiftJis - 0x80, 1};
    }
    return {kModeJisX0208, jisFromShiftJis(shiftJis), 2};
}

std::uint32_t decodeEucJpOne(SourceStream& source) {
    if (source.state != StreamState::Running) {
        return 0;
    }
    const auto replacementCode = shiftJisFromEuc(static_cast<std::uint32_t>(source.replacement));
    if (source.hasRoom(1) && source.at(0) == kSingleShift3) {
        // A JIS X 0212 character has no Shift_JIS code: all three bytes
        // become one replacement.
        if (!source.hasSequence(3)) {
            return source.runOut();
        }
        source.position += 3;
        ++source.replaced;
        return entry<tables::kShiftJisDecode>(replacementCode);
    }
    const std::uint32_t code = takeDoubleByteCode(source);
    return decodeShiftJisCode(source, shiftJisFromEuc(code), replacementCode);
}

void encodeEucJpOne(DestinationStream& destination, std::uint32_t codePoint) {
    std::uint32_t code = eucFromShiftJis(shiftJisOf(codePoint));
    if (code == 0 && codePoint != 0) {
        code = replace(destination);
    }
    putDoubleByteCode(destination, code);
}

std::uint32_t decodeIso2022JpOne(SourceStream& source) {
    if (source.state != StreamState::Running) {
        return 0;
    }
    const std::uint32_t code = takeIso2022JpCode(source);
    return decodeShiftJisCode(source, code, static_cast<std::uint32_t>(source.replacement));
}

void encodeIso2022JpOne(DestinationStream& destination, std::uint32_t codePoint) {
    Iso2022JpCharacter character = iso2022JpCharacter(shiftJisOf(codePoint));
    if (character.code == 0 && codePoint != 0) {
        // The replacement is one byte, in the mode its value calls for.
        const std::uint32_t replacement = replace(destination);
        character = isKatakana(replacement)
                        ? Iso2022JpCharacter{kModeKatakana, replacement - 0x80, 1}
                        : Iso2022JpCharacter{kModeAscii, replacement & 0xFF, 1};
    }
    int& outputMode = destination.shared->outputMode;
    const std::size_t escapeLength = character.mode != outputMode ? 3 : 0;
    if (!destination.hasRoom(escapeLength + character.length)) {
        destination.state = StreamState::OutOfBytes;
        return;
    }
    if (escapeLength != 0) {
        for (std::uint8_t b : kOutputEscapes[character.mode]) {
            destination.bytes[destination.position++] = b;
        }
        outputMode = character.mode;
    }
    if (character.length == 2) {
        destination.putPair(character.code);
    } else {
        destination.putByte(character.code);
    }
}

} // namespace

std::size_t decodeEucJp(SourceStream& source, std::uint32_t* codePoints) {
    return decodeBatch<decodeEucJpOne>(source, codePoints);
}

void encodeEucJp(DestinationStream& destination, const std::uint32_t* codePoints,
                 std::size_t count) {
    encodeBatch<encodeEucJpOne>(destination, codePoints, count);
}

std::size_t decodeIso2022Jp(SourceStream& source, std::uint32_t* codePoints) {
    return decodeBatch<decodeIso2022JpOne>(source, codePoints);
}

void encodeIso2022Jp(DestinationStream& destination, const std::uint32_t* codePoints,
                     std::size_t count) {
    encodeBatch<encodeIso2022JpOne>(destination, codePoints, count);
}

} // namespace kovrin::charset
