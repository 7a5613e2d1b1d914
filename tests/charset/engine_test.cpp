/*
 * Pins down what convertCharset writes, byte for byte, for bad arguments, charset pairs, tight
 * destinations, unmapped characters and unusual UTF-8. Most tests go through convert, which itself
 * expects the answer 0 and returns the bytes written, so an expected "" means success with nothing
 * written. Bad arguments answer -1 and are therefore tested on convertCharset directly. Expected
 * strings with embedded NULs need the s suffix, since a plain literal would end at the first one.
 */
#include "ConvertHelpers.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using kovrin::test::charset::convert;
using kovrin::test::charset::kUnbounded;
using namespace kovrin::charset;
using namespace std::string_literals;

// One call to be refused; source and destination say whether a real buffer or a null pointer is
// passed.
struct Arguments {
    const char* what;
    bool source;
    int sourceLength;
    int sourceCharset;
    bool destination;
    int destinationLength;
    int destinationCharset;
    int flags;
};

// Each row departs in one argument from a call that is otherwise valid (3 bytes of UTF-8 into 8
// bytes of UTF-16LE), so the -1 can be put down to that argument.
TEST(ConvertCharset, RejectsBadArgumentsWithoutWriting) {
    const Arguments cases[] = {
        {"null source", false, 3, kUtf8, true, 8, kUtf16Le, 0},
        {"null destination", true, 3, kUtf8, false, 8, kUtf16Le, 0},
        {"empty source", true, 0, kUtf8, true, 8, kUtf16Le, 0},
        {"no room", true, 3, kUtf8, true, 0, kUtf16Le, 0},
        {"reserved source", true, 3, 3, true, 8, kUtf16Le, 0},
        {"reserved destination", true, 3, kUtf8, true, 8, 35, 0},
        {"negative charset", true, 3, -1, true, 8, kUtf16Le, 0},
        {"charset past the last", true, 3, kUtf8, true, 8, 42, 0},
        {"flags", true, 3, kUtf8, true, 8, kUtf16Le, 1},
    };
    for (const Arguments& c : cases) {
        char out[8] = {'x', 'x', 'x', 'x', 'x', 'x', 'x', 'x'};
        EXPECT_EQ(convertCharset(c.source ? "abc" : nullptr, c.sourceLength, c.sourceCharset,
                                 c.destination ? out : nullptr, c.destinationLength,
                                 c.destinationCharset, '?', c.flags),
                  -1)
            << c.what;
        // The buffer starts full of x, so even a lone terminating NUL would show.
        EXPECT_EQ(std::string(out, 8), "xxxxxxxx") << c.what;
    }
}

// A pair that is not supported is no error: the call answers 0 and leaves the destination
// untouched, without even a NUL. That holds for Windows-1252 to Windows-1251 although both have
// the letter A, so there is no silent detour through Unicode.
TEST(ConvertCharset, PairsEveryCharsetWithUnicodeAndTheJapaneseAmongThemselves) {
    struct Pair {
        int from;
        int to;
        std::string expected;
    };
    const Pair cases[] = {
        {kWindows1252, kWindows1252, "A\0"s},
        {kWindows1252, kUtf8, "A\0"s},
        {kUtf16Le, kKoi8R, "A\0"s},
        {kUcs4Be, kUcs4Be, "\0\0\0A\0\0\0\0"s},
        {kShiftJis, kEucJp, "A\0"s},
        {kEucJp, kIso2022Jp, "A\0"s},
        {kWindows1252, kWindows1251, ""},
        {kShiftJis, kWindows1252, ""},
        {kUcs4Be, kWindows1252, ""},
        {kWindows1252, kUcs4Be, ""},
        {kGbk, kBig5, ""},
    };
    for (const Pair& c : cases) {
        // The letter A has to come in the width of the source charset: four bytes for UCS-4, two
        // for UTF-16, one for the rest.
        const std::string source = c.from == kUcs4Be    ? "\0\0\0A"s
                                   : c.from == kUtf16Le ? "A\0"s
                                                        : "A";
        EXPECT_EQ(convert(source, c.from, c.to), c.expected) << c.from << " -> " << c.to;
    }
}

// A character or NUL is written whole or not at all. With 5 bytes of room, "abc" in UTF-16LE gives
// a and b in 4 bytes and leaves the fifth untouched; with 7, a UCS-4 character takes 4 and the 3
// left are too few for its NUL. A sequence cut off at the end of the source is dropped, and the
// NUL still follows.
TEST(ConvertCharset, EndsWithANulWhenThereIsRoom) {
    struct Case {
        const char* what;
        std::string source;
        int from;
        int to;
        int room;
        std::string expected;
    };
    const Case cases[] = {
        {"room to spare", "abc", kUtf8, kUtf16Le, 8, "a\0b\0c\0\0\0"s},
        {"exact fit leaves no NUL", "abc", kUtf8, kUtf16Le, 6, "a\0b\0c\0"s},
        {"half a unit of room", "abc", kUtf8, kUtf16Le, 5, "a\0b\0"s},
        {"NUL in the source ends it", "a\0bc"s, kUtf8, kUtf16Le, 16, "a\0\0\0"s},
        {"cut-off UTF-8", "a\xE3\x81", kUtf8, kUtf16Le, 16, "a\0\0\0"s},
        {"cut-off Shift_JIS", "a\x81", kShiftJis, kUtf16Le, 16, "a\0\0\0"s},
        {"cut-off GBK", "a\xB0", kGbk, kUtf8, 16, "a\0"s},
        {"cut-off UTF-16", "a\0b"s, kUtf16Le, kUtf8, 16, "a\0"s},
        {"cut-off UCS-4", "\0\0\0a\0\0"s, kUcs4Be, kUtf8, 16, "a\0"s},
        {"no room for a pair", "\xE3\x81\x82", kUtf8, kShiftJis, 1, ""},
        {"no room for a whole UTF-8 sequence", "\x42\x30"s, kUtf16Be, kUtf8, 2, ""},
        {"no room for a EUC-JP pair", "\xE3\x81\x82", kUtf8, kEucJp, 1, ""},
        {"no room for a UCS-4 character", "a", kUtf8, kUcs4Be, 3, ""},
        {"no room for the UCS-4 NUL", "a", kUtf8, kUcs4Be, 7, "\0\0\0a"s},
        {"no room for a byte order mark", "a", kUtf8, kUtf16, 1, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(convert(c.source, c.from, c.to, c.room), c.expected) << c.what;
    }
}

// Texts longer than the converter moves at once: the room rule and the NUL
// still fall on whole characters wherever the destination ends.
TEST(ConvertCharset, LongTextsEndOnWholeCharacters) {
    // 600 characters are 1800 bytes of UTF-8 and 1200 of Shift_JIS, so the rooms below fall around
    // 512, 1024 and the full length.
    constexpr int kCharacters = 600;
    std::string utf8;
    std::string shiftJis;
    for (int i = 0; i < kCharacters; ++i) {
        utf8 += "\xE3\x81\x82";
        shiftJis += "\x82\xA0";
    }
    const int full = 2 * kCharacters;
    for (int room : {511, 512, 513, 1023, 1024, 1025, full - 1, full, full + 1, full + 2}) {
        // Room 511 holds 255 characters, and its last byte stays untouched. Room 1202 would hold
        // 601, hence the cap at 600.
        const std::size_t whole = std::min<std::size_t>(room / 2, kCharacters);
        // The NUL is one byte in Shift_JIS, so room 1201 is enough for it while 1200 is not.
        const std::string expected = shiftJis.substr(0, 2 * whole) + (room > full ? "\0"s : "");
        EXPECT_EQ(convert(utf8, kUtf8, kShiftJis, room), expected) << room;
    }
    // The room leaves 3 bytes after the NUL, so zz would show up if the conversion ran on past it.
    EXPECT_EQ(convert(utf8 + "\0zz"s, kUtf8, kShiftJis, full + 4, '?', kUnbounded),
              shiftJis + '\0');
}

TEST(ConvertCharset, UnboundedSourceStopsAtItsNul) {
    EXPECT_EQ(convert("ab\0cd"s, kUtf8, kUtf16Le, 16, '?', kUnbounded), "a\0b\0\0\0"s);
    // In UTF-16 only a whole zero unit ends the text; the zero high byte of the letter a does not.
    EXPECT_EQ(convert("a\0\0\0cd"s, kUtf16Le, kUtf8, 16, '?', kUnbounded), "a\0"s);
    // A sequence cut off by the NUL is dropped; nothing after the NUL is read.
    EXPECT_EQ(convert("a\xE3\0\x81\x82"s, kUtf8, kUtf16Be, 16, '?', kUnbounded), "\0a\0\0"s);
    EXPECT_EQ(convert("a\x82\0\xA0"s, kShiftJis, kUtf8, 16, '?', kUnbounded), "a\0"s);
    EXPECT_EQ(convert("\xB0\0\xA1"s, kGbk, kUtf8, 16, '?', kUnbounded), "\0"s);
    // With neither side bounded, the NUL that std::string keeps behind its data is what stops the
    // conversion.
    EXPECT_EQ(convert("a"s, kUtf8, kUtf8, kUnbounded, '?', kUnbounded), "a\0"s);
}

// The replacement is read in two ways. For a source byte without a mapping it is a code of the
// source charset: 0x80 in Windows-1252 is the euro sign, so UTF-8 gets E2 82 AC. For a character
// the destination lacks it is a destination code, written as it is: 0x81A6 becomes 81 A6. Where
// the replacement is 0, negative or itself unmapped, the text ends there and the z after it is not
// converted.
TEST(ConvertCharset, ReplacesWhatHasNoMapping) {
    struct Case {
        const char* what;
        std::string source;
        int from;
        int to;
        int replacement;
        std::string expected;
    };
    const Case cases[] = {
        {"Japanese into Windows-1252", "a\0\x42\x30"s, kUtf16Le, kWindows1252, '?', "a?\0"s},
        {"unmapped byte decodes as the replacement", "\x81z", kWindows1252, kUtf8, '?', "?z\0"s},
        {"replacement taken as a source code", "\x81", kWindows1252, kUtf8, 0x80,
         "\xE2\x82\xAC\0"s},
        {"replacement written as a destination code", "\xC3\xA9", kUtf8, kShiftJis, 0x81A6,
         "\x81\xA6\0"s},
        // A code below 0x100 as two bytes would put a 0 byte before it.
        {"one-byte replacement in Shift_JIS", "\xC3\xA9", kUtf8, kShiftJis, 0x80, "\x80\0"s},
        {"one-byte replacement in GBK", "\xE0\xB8\x81", kUtf8, kGbk, 0xA1, "\xA1\0"s},
        {"one-byte replacement in EUC-JP", "\xC3\xA9", kUtf8, kEucJp, 0xA1, "\xA1\0"s},
        {"replacement 0 ends the text", "a\xE3\x81\x82z", kUtf8, kWindows1252, 0, "a\0"s},
        {"replacement without a mapping ends the text", "a\x81z", kWindows1252, kUtf8, 0x81,
         "a\0"s},
        {"negative replacement", "a\x81z", kWindows1252, kUtf8, -1, "a\0"s},
        {"UTF-8 never replaces", "\xFF\xBF\xBF\xBF\xBF\xBF", kUtf8, kUtf16Be, '?', "\xFF\xFF\0\0"s},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(convert(c.source, c.from, c.to, 64, c.replacement), c.expected) << c.what;
    }
}

// As a source, kUtf16 takes its byte order from a leading mark and drops the mark; as a
// destination it writes a big-endian mark first. kUtf16Le writes none.
TEST(ConvertCharset, Utf16ByteOrderMarks) {
    EXPECT_EQ(convert("\xFF\xFE\x41\0\x42\0"s, kUtf16, kUtf16Be), "\0A\0B\0\0"s);
    EXPECT_EQ(convert("\xFE\xFF\0\x41"s, kUtf16, kUtf16Be), "\0A\0\0"s);
    EXPECT_EQ(convert("\0\x41"s, kUtf16, kUtf16Be), "\0A\0\0"s) << "no mark: big-endian";
    EXPECT_EQ(convert("\x41\0\xFF\xFE"s, kUtf16Le, kUtf16Be), "\0A\xFE\xFF\0\0"s)
        << "a mark later on is a character";
    EXPECT_EQ(convert("A", kUtf8, kUtf16, 6), "\xFE\xFF\0A\0\0"s);
    // The mark uses 2 of the 3 bytes, and the one left cannot hold the letter.
    EXPECT_EQ(convert("A", kUtf8, kUtf16, 3), "\xFE\xFF"s);
    EXPECT_EQ(convert("A", kUtf8, kUtf16Le, 4), "A\0\0\0"s);
}

// Many of the rows sit at the lowest or highest value of a sequence length, such as 0x7FF for two
// bytes and 0x800 for three. Below them, 81 81 gives 0x41 because the lead adds its low bits as 1
// << 6 and the second byte adds 1.
TEST(ConvertCharset, Utf8SequencesUpToSixBytes) {
    struct Case {
        std::string utf8;
        std::uint32_t value;
    };
    const Case cases[] = {
        {"\x7F", 0x7F},
        {"\xC3\xA9", 0xE9},
        {"\xDF\xBF", 0x7FF},
        {"\xE0\xA0\x80", 0x800},
        {"\xE3\x81\x82", 0x3042},
        {"\xF0\x90\x80\x80", 0x10000},
        {"\xF7\xBF\xBF\xBF", 0x1FFFFF},
        {"\xF8\x88\x80\x80\x80", 0x200000},
        {"\xFB\xBF\xBF\xBF\xBF", 0x3FFFFFF},
        {"\xFC\x84\x80\x80\x80\x80", 0x4000000},
        {"\xFD\xBF\xBF\xBF\xBF\xBF", 0x7FFFFFFF},
    };
    for (const Case& c : cases) {
        std::string ucs4;
        // Cuts the value into big-endian bytes, so 0x3042 becomes 00 00 30 42.
        for (int shift = 24; shift >= 0; shift -= 8) {
            ucs4 += static_cast<char>(c.value >> shift);
        }
        EXPECT_EQ(convert(c.utf8, kUtf8, kUcs4Be), ucs4 + "\0\0\0\0"s) << std::hex << c.value;
        // The way back must give the same bytes, which holds because the rows use the shortest
        // form of each value.
        EXPECT_EQ(convert(ucs4, kUcs4Be, kUtf8), c.utf8 + '\0') << std::hex << c.value;
    }
    // Stray continuation bytes lead two-byte sequences; overlong forms count.
    EXPECT_EQ(convert("\x81\x81\xC0\x80", kUtf8, kUcs4Be), "\0\0\0\x41\0\0\0\0"s);
    // A six-byte lead keeps its two low bits at the top of 32 bits.
    EXPECT_EQ(convert("\xFE\x80\x80\x80\x80\x80", kUtf8, kUcs4Be), "\x80\0\0\0\0\0\0\0"s);
    // The sequence stands for 0x1F600, of which F600 is written as a single unit, not as a
    // surrogate pair.
    EXPECT_EQ(convert("\xF0\x9F\x98\x80", kUtf8, kUtf16Be), "\xF6\x00\0\0"s)
        << "UTF-16 keeps the low 16 bits";
}

} // namespace
