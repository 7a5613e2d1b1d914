/*
 * Holds the EUC-JP and ISO-2022-JP conversions to exact bytes. Both charsets work through code
 * page 932: a pair becomes a JIS code, then a Shift_JIS code, and that code indexes the mapping
 * table. The first test proves the arithmetic between the two code forms on its own, and the later
 * tests send strings through convert() and compare the result with its terminator. Tables of Case
 * go through check(); a test that sets the output room, the replacement or an unbounded source
 * calls convert() directly.
 */
#include "ConvertHelpers.h"

#include "charset/JisArithmetic.h"
#include "charset/tables/MappingTables.h"

#include <gtest/gtest.h>

#include <iterator>

namespace {

using kovrin::test::charset::convert;
using kovrin::test::charset::kUnbounded;
using namespace kovrin::charset;
using namespace std::string_literals;

const std::string kEsc = "\x1B";

// Walks the decode table by Shift_JIS code and skips zero entries, which are unmapped. Codes from
// 0xF040 up must give 0, meaning no JIS form. A code below that may also give 0 without failing
// here, so the total of 7336 after the loop is what catches a form that went missing.
TEST(JisArithmetic, RoundTripsEveryCodePage932PairWithAJisForm) {
    int withForm = 0;
    for (std::uint32_t code = 0x8140; code < std::size(tables::kShiftJisDecode); ++code) {
        if (tables::kShiftJisDecode[code] == 0) {
            continue;
        }
        const std::uint32_t jis = jisFromShiftJis(code);
        if (code >= 0xF040) {
            EXPECT_EQ(jis, 0u) << std::hex << code;
        } else if (jis != 0) {
            ++withForm;
            EXPECT_EQ(shiftJisFromJis(jis), code) << std::hex << code;
            // Setting both high bits gives the EUC-JP spelling of the same code, 0xA4A2 for
            // 0x2422, so one function serves both charsets.
            EXPECT_EQ(shiftJisFromJis(jis | 0x8080), code) << "high bits are dropped";
        }
    }
    // JIS X 0208 with the NEC special row and the NEC-selected IBM
    // extensions, which code page 932 places inside the JIS rows.
    EXPECT_EQ(withForm, 6879 + 83 + 374);
    // Lead 0x82 is one past 0x81 and each lead covers two rows, so it starts at row 0x23. A trail
    // of 0x9F or more selects the second row, 0x24, and 0xA0 - 0x7E gives the cell 0x22.
    EXPECT_EQ(jisFromShiftJis(0x82A0), 0x2422u);
    EXPECT_EQ(jisFromShiftJis(0x889F), 0x3021u);
    // A row byte below 0x21 and a cell byte above 0x7E both lie outside the 94 by 94 grid and give
    // 0.
    EXPECT_EQ(shiftJisFromJis(0x1F21), 0u);
    EXPECT_EQ(shiftJisFromJis(0x217F), 0u);
}

struct Case {
    const char* what;
    std::string source;
    int from;
    int to;
    std::string expected;
};

// Taking the array by reference lets N be deduced from the table. EXPECT_EQ lets the remaining
// cases run after a mismatch, and the label tells which one failed.
template <std::size_t N> void check(const Case (&cases)[N]) {
    for (const Case& c : cases) {
        EXPECT_EQ(convert(c.source, c.from, c.to), c.expected) << c.what;
    }
}

TEST(EucJp, ConvertsThroughCodePage932) {
    // The s suffix keeps the zero bytes that a plain literal would lose: one ends a byte charset,
    // two end UTF-16. 0xA9A1 has a JIS form but no mapping, so it becomes one replacement and z
    // follows. 0xFFFF reduces to 0x7F7F, outside the grid, and there the text ends before z.
    const Case cases[] = {
        {"kana", "\xA4\xA2", kEucJp, kUtf16Be, "\x30\x42\0\0"s},
        {"kana out", "\x30\x42"s, kUtf16Be, kEucJp, "\xA4\xA2\0"s},
        {"half-width kana", "\x8E\xB1", kEucJp, kUtf16Be, "\xFF\x71\0\0"s},
        {"half-width kana out", "\xFF\x71"s, kUtf16Be, kEucJp, "\x8E\xB1\0"s},
        {"from Shift_JIS", "A\x88\x9F\xB1", kShiftJis, kEucJp, "A\xB0\xA1\x8E\xB1\0"s},
        {"to Shift_JIS", "A\xB0\xA1\x8E\xB1", kEucJp, kShiftJis, "A\x88\x9F\xB1\0"s},
        {"NEC row 13", "\xAD\xA1", kEucJp, kUtf16Be, "\x24\x60\0\0"s},
        {"IBM extension has no EUC-JP form", "\x21\x70"s, kUtf16Be, kEucJp, "?\0"s},
        {"unmapped pair", "\xA9\xA1z", kEucJp, kUtf8, "?z\0"s},
        {"JIS X 0212 is one replacement", "\x8F\xB0\xA1z", kEucJp, kUtf8, "?z\0"s},
        {"JIS X 0212 cut off", "a\x8F\xB0", kEucJp, kUtf8, "a\0"s},
        {"pair without a JIS form ends the text", "a\xFF\xFFz", kEucJp, kUtf8, "a\0"s},
    };
    check(cases);
    // The NUL stands where the third byte of the JIS X 0212 code belongs. It ends the text, so z
    // is not read as part of that code or after it.
    EXPECT_EQ(convert("a\x8F\xB0\0z"s, kEucJp, kUtf8, 16, '?', kUnbounded), "a\0"s);
}

TEST(Iso2022Jp, ReadsEscapesAndShifts) {
    // In katakana mode a seven-bit byte stands for the half-width code with the high bit set, so
    // 0x31 is 0xB1, U+FF71. Some expected strings are split before an A because a hex escape would
    // otherwise take that letter in as another digit.
    const Case cases[] = {
        {"JIS X 0208 then ASCII", kEsc + "$B\x24\x22" + kEsc + "(BA", kIso2022Jp, kUtf16Be,
         "\x30\x42\0A\0\0"s},
        {"older JIS and Roman escapes", kEsc + "$@\x24\x22" + kEsc + "(JA", kIso2022Jp, kUtf8,
         "\xE3\x81\x82"
         "A\0"s},
        {"ESC $ D pairs read as JIS X 0208", kEsc + "$D\x24\x22", kIso2022Jp, kUtf8,
         "\xE3\x81\x82\0"s},
        {"katakana escape", kEsc + "(I\x31" + kEsc + "(B1", kIso2022Jp, kUtf16Be,
         "\xFF\x71\0\x31\0\0"s},
        {"shift out and in", "\x0E\x31\x0F\x31", kIso2022Jp, kUtf16Be, "\xFF\x71\0\x31\0\0"s},
        {"unknown escape is data", kEsc + "(Z", kIso2022Jp, kUtf8, kEsc + "(Z\0"s},
        {"escape needs three bytes", kEsc + "$", kIso2022Jp, kUtf8, kEsc + "$\0"s},
        {"pair cut off", kEsc + "$B\x24", kIso2022Jp, kUtf8, "\0"s},
        {"unmapped pair", kEsc + "$B\x29\x21" + kEsc + "(Bz", kIso2022Jp, kUtf8, "?z\0"s},
        {"to EUC-JP", kEsc + "$B\x24\x22" + kEsc + "(I\x31", kIso2022Jp, kEucJp,
         "\xA4\xA2\x8E\xB1\0"s},
    };
    check(cases);
    // In two-byte mode a NUL still ends the text, whether it falls on the second byte of a pair,
    // as here, or on the first, as in the next line.
    EXPECT_EQ(convert(kEsc + "$B\x24\0\x22"s, kIso2022Jp, kUtf8, 16, '?', kUnbounded), "\0"s);
    EXPECT_EQ(convert(kEsc + "$B\0\x24\x22"s, kIso2022Jp, kUtf8, 16, '?', kUnbounded), "\0"s);
}

TEST(Iso2022Jp, WritesEscapesBeforeTheCharactersThatNeedThem) {
    // The writer emits an escape when the mode changes and returns to ASCII before the NUL. The
    // default replacement is ASCII too, so an unmappable character after kana first brings ESC ( B
    // and then the question mark.
    const Case cases[] = {
        {"JIS X 0208 then ASCII", "\x30\x42\0A"s, kUtf16Be, kIso2022Jp,
         kEsc + "$B\x24\x22" + kEsc + "(BA\0"s},
        {"katakana closed before the NUL", "\xFF\x71"s, kUtf16Be, kIso2022Jp,
         kEsc + "(I\x31" + kEsc + "(B\0"s},
        {"one escape for a run", "\x30\x42\x30\x44"s, kUtf16Be, kIso2022Jp,
         kEsc + "$B\x24\x22\x24\x24" + kEsc + "(B\0"s},
        {"IBM extension replaced in ASCII mode", "\x30\x42\x21\x70"s, kUtf16Be, kIso2022Jp,
         kEsc + "$B\x24\x22" + kEsc + "(B?\0"s},
        {"from Shift_JIS", "\x82\xA0\xB1", kShiftJis, kIso2022Jp,
         kEsc + "$B\x24\x22" + kEsc + "(I\x31" + kEsc + "(B\0"s},
        {"to itself: the input and output modes are apart", kEsc + "$B\x24\x22" + kEsc + "(BA",
         kIso2022Jp, kIso2022Jp, kEsc + "$B\x24\x22" + kEsc + "(BA\0"s},
        {"to itself from a shift", "\x0E\x31\x32", kIso2022Jp, kIso2022Jp,
         kEsc + "(I\x31\x32" + kEsc + "(B\0"s},
    };
    check(cases);
}

// Long enough that the modes must carry over from one stretch of
// characters the converter moves at once to the next.
TEST(Iso2022Jp, KeepsItsModesThroughALongText) {
    constexpr int kRepeats = 300;
    // One unit is 9 bytes: a three-byte escape, a two-byte kana, a three-byte escape and the
    // letter A. The 300 units make full 2700.
    const std::string unit = kEsc + "$B\x24\x22" + kEsc + "(BA";
    std::string utf16;
    std::string iso2022Jp;
    for (int i = 0; i < kRepeats; ++i) {
        utf16 += "\x30\x42\0A"s;
        iso2022Jp += unit;
    }
    const int full = static_cast<int>(iso2022Jp.size());
    EXPECT_EQ(convert(iso2022Jp, kIso2022Jp, kUtf16Be, 2 * full), utf16 + "\0\0"s);
    struct Cut {
        int room;
        std::string expected;
    };
    // With 4 bytes left after 200 units, the escape and kana, 5 bytes together, are both held
    // back. With 8 left they fit, but the 3 bytes that remain cannot take ESC ( B plus A, which
    // need 4. Output that is cut short, or fills its room exactly, has no NUL.
    const Cut cuts[] = {
        {full + 1, iso2022Jp + '\0'},
        {full, iso2022Jp},
        {9 * 200 + 4, iso2022Jp.substr(0, 9 * 200)},
        {9 * 200 + 5, iso2022Jp.substr(0, 9 * 200) + kEsc + "$B\x24\x22"},
        {9 * 200 + 8, iso2022Jp.substr(0, 9 * 200) + kEsc + "$B\x24\x22"},
    };
    for (const Cut& c : cuts) {
        EXPECT_EQ(convert(utf16, kUtf16Be, kIso2022Jp, c.room), c.expected) << c.room;
    }
}

TEST(Iso2022Jp, WritesAnEscapeAndItsCharacterTogetherOrNotAtAll) {
    const std::string utf16 = "\0A\x30\x42"s;
    EXPECT_EQ(convert(utf16, kUtf16Be, kIso2022Jp, 3), "A"s) << "two bytes left, five needed";
    EXPECT_EQ(convert(utf16, kUtf16Be, kIso2022Jp, 6), "A" + kEsc + "$B\x24\x22");
    // After A and the kana 3 bytes remain, enough for the closing escape but not for its NUL, so
    // neither is written. Room 10 takes both.
    EXPECT_EQ(convert(utf16, kUtf16Be, kIso2022Jp, 9), "A" + kEsc + "$B\x24\x22");
    EXPECT_EQ(convert(utf16, kUtf16Be, kIso2022Jp, 10), "A" + kEsc + "$B\x24\x22" + kEsc + "(B\0"s);
}

TEST(Iso2022Jp, ReplacementTakesTheModeItsValueCallsFor) {
    // U+2170 has no JIS form, so the replacement is used. 0xB1 is a half-width katakana code and
    // is written as 0x31 after the katakana escape.
    EXPECT_EQ(convert("\x21\x70"s, kUtf16Be, kIso2022Jp, 64, 0xB1),
              kEsc + "(I\x31" + kEsc + "(B\0"s);
    EXPECT_EQ(convert("\x21\x70"s, kUtf16Be, kEucJp, 64, 0xA1A9), "\xA1\xA9\0"s);
    EXPECT_EQ(convert("\xA9\xA1"s, kEucJp, kUtf16Be, 64, 0xA1A9), "\xFF\x1F\0\0"s)
        << "a replacement is an EUC-JP code on input";
}

} // namespace
