// Every code of every table charset, through the converter's entry.

#include "ConvertHelpers.h"

#include "charset/CharsetDescriptor.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

using kovrin::test::charset::convert;
using namespace kovrin::charset;
using namespace std::string_literals;

// Big-endian order, high byte first; the cast drops the bits above the low eight. The braces make
// a string of these two characters, not a count and a fill character.
std::string utf16(std::uint32_t unit) {
    return {static_cast<char>(unit >> 8), static_cast<char>(unit)};
}

// A code below 0x100 is one byte. Larger codes put the lead byte first, the same layout as a
// UTF-16BE unit, so utf16() serves for both.
std::string bytesOf(std::uint32_t code) {
    return code < 0x100 ? std::string(1, static_cast<char>(code)) : utf16(code);
}

// Expected totals for one charset, not counting code 0. The two counts differ where several codes
// share a code point: code page 932 has 7914 codes for 7516 code points, 398 more. leads tells
// whether a byte opens a two-byte code.
struct TableCharset {
    int id;
    std::size_t mappedCodes;
    std::size_t mappedCodePoints;
    bool (*leads)(std::uint32_t byte);
};

bool noLead(std::uint32_t) {
    return false;
}
// Bytes 0xA0 to 0xDF stand alone, which is where the half-width katakana lie; the ranges on either
// side open pairs.
bool shiftJisLead(std::uint32_t b) {
    return (b >= 0x80 && b < 0xA0) || b >= 0xE0;
}
bool doubleByteLead(std::uint32_t b) {
    return b >= 0x80;
}

const TableCharset kTableCharsets[] = {
    {kUsAscii, 127, 127, noLead},
    {kIso8859_1, 255, 255, noLead},
    {kIso8859_2, 255, 255, noLead},
    {kIso8859_5, 255, 255, noLead},
    {kIso8859_7, 249, 249, noLead},
    {kIso8859_9, 255, 255, noLead},
    {kWindows1250, 250, 250, noLead},
    {kWindows1251, 254, 254, noLead},
    {kWindows1252, 250, 250, noLead},
    {kWindows1253, 238, 238, noLead},
    {kWindows1254, 248, 248, noLead},
    {kWindows1255, 232, 232, noLead},
    {kKoi8R, 255, 255, noLead},
    {kShiftJis, 7914, 7516, shiftJisLead},
    {kGbk, 21919, 21919, doubleByteLead},
    {kUhc, 17175, 17175, doubleByteLead},
    {kBig5Windows, 13630, 13620, doubleByteLead},
    {kGb2312, 7573, 7573, doubleByteLead},
    {kBig5, 13830, 13830, doubleByteLead},
};

bool inRange(std::uint32_t code, std::uint32_t low, std::uint32_t high) {
    return code >= low && code <= high;
}

// Code page 932 writes the JIS X 0208 code of a character, else its NEC
// special row code, else its IBM extension code; never an NEC-selected one.
int shiftJisPreference(std::uint32_t code) {
    // The result is a rank and the lowest wins. U+7E8A has the codes 0xED40, rank 3, and 0xFA5C,
    // rank 2, so 0xFA5C is written.
    if (inRange(code, 0xED40, 0xEEFC)) {
        return 3;
    }
    return inRange(code, 0x8740, 0x879C) ? 1 : inRange(code, 0xFA40, 0xFC4B) ? 2 : 0;
}

// The ten code points that have two codes in code page 950, with the code the encoder must write.
// They account for the gap between 13630 codes and 13620 code points. U+5341, for one, is read
// from 0xA2CC as well as 0xA451 but written as 0xA451.
const std::map<std::uint32_t, std::uint32_t> kBig5WindowsPreferred = {
    {0x2550, 0xF9F9}, {0x255E, 0xF9E9}, {0x2561, 0xF9EB}, {0x256A, 0xF9EA}, {0x256D, 0xA27E},
    {0x256E, 0xA2A1}, {0x256F, 0xA2A3}, {0x2570, 0xA2A2}, {0x5341, 0xA451}, {0x5345, 0xA4CA},
};

// Picks the code the encoder should write when several decode to one code point. Duplicates are
// expected in code pages 932 and 950; in another charset they are reported as a failure, and so is
// a code page 950 duplicate that is not in the list.
std::uint32_t preferredCode(int id, std::uint32_t codePoint,
                            const std::vector<std::uint32_t>& codes) {
    if (codes.size() == 1) {
        return codes.front();
    }
    if (id == kShiftJis) {
        std::uint32_t best = codes.front();
        for (std::uint32_t code : codes) {
            // The strict comparison keeps the earlier code on a tie, and codes arrive in ascending
            // order, so the lower one wins.
            if (shiftJisPreference(code) < shiftJisPreference(best)) {
                best = code;
            }
        }
        return best;
    }
    if (id == kBig5Windows && kBig5WindowsPreferred.count(codePoint) != 0) {
        return kBig5WindowsPreferred.at(codePoint);
    }
    ADD_FAILURE() << id << ": U+" << std::hex << codePoint << " has " << codes.size() << " codes";
    return 0;
}

// Sweeps both directions for each charset. The decode pass collects the codes of each code point
// in codesOf, and the encode pass takes its expected bytes from that map. The tables thus supply
// their own expected values here; the counts and the literal mappings in the tests below tie them
// to fixed ones.
TEST(MappingTables, EveryCodeDecodesAndEveryCodePointEncodesBack) {
    for (const TableCharset& charset : kTableCharsets) {
        SCOPED_TRACE(charset.id);
        const CharsetDescriptor& tables = *findCharset(charset.id);
        std::map<std::uint32_t, std::vector<std::uint32_t>> codesOf;
        // Code 0 is left out because a zero byte ends the text and a zero entry means unmapped.
        for (std::uint32_t code = 1; code < 0x10000; ++code) {
            // The table may stop before 0xFFFF, and codes past its end count as unmapped.
            const std::uint32_t value = code < tables.decodeCount ? tables.decodeTable[code] : 0;
            if (value != 0) {
                codesOf[value].push_back(code);
            }
            const bool pair = code >= 0x100;
            // Tests a single byte only if it is no lead, and a pair only if its first byte is one.
            // For Shift_JIS 0xA5 and 0x82A0 are tested, while 0x82 alone and 0x4142, which would
            // read as two characters, are skipped. Skipped codes still count in codesOf: GBK's
            // 0x80 is a lead on input, yet it is the code the encode pass expects for the euro
            // sign.
            if (pair == charset.leads(code >> (pair ? 8 : 0))) {
                // Replacement 0 writes nothing, so an unmapped code leaves the bare terminator.
                // Room 4 holds exactly one UTF-16 unit and that terminator. ASSERT stops at the
                // first mismatch, which spares the log thousands of repeats.
                ASSERT_EQ(convert(bytesOf(code), charset.id, kUtf16Be, 4, 0),
                          (value != 0 ? utf16(value) : ""s) + "\0\0"s)
                    << std::hex << code;
            }
        }
        std::size_t mappedCodes = 0;
        for (const auto& [codePoint, codes] : codesOf) {
            mappedCodes += codes.size();
        }
        EXPECT_EQ(mappedCodes, charset.mappedCodes);
        EXPECT_EQ(codesOf.size(), charset.mappedCodePoints);
        // Tries each 16-bit value, so a code point the decode table lacks must also produce no
        // bytes; an encoder entry with no decoding counterpart would show up here.
        for (std::uint32_t codePoint = 1; codePoint < 0x10000; ++codePoint) {
            const std::string written = convert(utf16(codePoint), kUtf16Be, charset.id, 8, 0);
            const auto codes = codesOf.find(codePoint);
            const std::string expected =
                codes == codesOf.end()
                    ? ""
                    : bytesOf(preferredCode(charset.id, codePoint, codes->second));
            ASSERT_EQ(written, expected + '\0') << "U+" << std::hex << codePoint;
        }
    }
}

struct Anchor {
    const char* what;
    int id;
    std::string code;
    std::uint32_t codePoint; // 0: the code has no mapping
};

// Literal pairs that do not come from the tables, so a wrong entry that agrees with itself in both
// directions is still caught. Many rows mark places where variants of a charset differ, such as
// 0xA2CC, which code page 950 maps and Big5 does not.
TEST(MappingTables, PublishedMappingsAndTheirDifferences) {
    const Anchor anchors[] = {
        {"Windows-1252 undefined byte", kWindows1252, "\x81", 0},
        {"Windows-1252 euro", kWindows1252, "\x80", 0x20AC},
        {"Windows-1250 caron", kWindows1250, "\x8A", 0x0160},
        {"Windows-1251 Cyrillic", kWindows1251, "\xC0", 0x0410},
        {"Windows-1253 Greek", kWindows1253, "\xC1", 0x0391},
        {"Windows-1254 Turkish", kWindows1254, "\xD0", 0x011E},
        {"Windows-1255 sheqel", kWindows1255, "\xA4", 0x20AA},
        {"ISO-8859-2", kIso8859_2, "\xA1", 0x0104},
        {"ISO-8859-5", kIso8859_5, "\xF0", 0x2116},
        {"ISO-8859-9", kIso8859_9, "\xFD", 0x0131},
        {"KOI8-R", kKoi8R, "\xC1", 0x0430},
        {"ISO-8859-7 1987 edition: no euro", kIso8859_7, "\xA4", 0},
        {"ISO-8859-7 1987 edition: no drachma", kIso8859_7, "\xA5", 0},
        {"ISO-8859-7 1987 edition: no ypogegrammeni", kIso8859_7, "\xAA", 0},
        {"ISO-8859-7 0xFF", kIso8859_7, "\xFF", 0},
        {"ISO-8859-7 Greek", kIso8859_7, "\xC1", 0x0391},
        {"US-ASCII high byte", kUsAscii, "\x80", 0},
        {"ISO-8859-1", kIso8859_1, "\xFF", 0x00FF},
        {"code page 932 kana", kShiftJis, "\xA5", 0xFF65},
        {"code page 932 0xA0", kShiftJis, "\xA0", 0},
        {"code page 932 NEC row", kShiftJis, "\x87\x90", 0x2252},
        {"code page 932 NEC-selected IBM", kShiftJis, "\xED\x40", 0x7E8A},
        {"code page 932 user-defined area", kShiftJis, "\xF0\x40", 0},
        {"code page 932 user-defined area end", kShiftJis, "\xF9\xFC", 0},
        {"code page 932 lead 0xFD", kShiftJis, "\xFD\x40", 0},
        {"code page 932 kanji", kShiftJis, "\x95\x81", 0x666E},
        {"code page 950 Eten kana", kBig5Windows, "\xC6\xA1", 0},
        {"code page 950 Eten end", kBig5Windows, "\xC7\xFC", 0},
        {"code page 950 duplicate", kBig5Windows, "\xA2\xA4", 0x2550},
        {"code page 950 duplicate ideograph", kBig5Windows, "\xA2\xCC", 0x5341},
        {"Big5 duplicate A15A", kBig5, "\xA1\x5A", 0},
        {"Big5 duplicate A1C3", kBig5, "\xA1\xC3", 0},
        {"Big5 duplicate A1C5", kBig5, "\xA1\xC5", 0},
        {"Big5 duplicate A1FE", kBig5, "\xA1\xFE", 0},
        {"Big5 duplicate A240", kBig5, "\xA2\x40", 0},
        {"Big5 duplicate A2CC", kBig5, "\xA2\xCC", 0},
        {"Big5 duplicate A2CE", kBig5, "\xA2\xCE", 0},
        {"Big5 ideograph", kBig5, "\xA4\x40", 0x4E00},
        {"GBK", kGbk, "\xA1\xA4", 0x00B7},
        {"GBK extension", kGbk, "\x81\x40", 0x4E02},
        {"GB2312", kGb2312, "\xB0\xA1", 0x554A},
        {"Unified Hangul Code", kUhc, "\xB0\xA1", 0xAC00},
    };
    for (const Anchor& a : anchors) {
        // For code point 0 the expected text is empty, since the call passes replacement 0.
        const std::string expected = a.codePoint != 0 ? utf16(a.codePoint) : "";
        EXPECT_EQ(convert(a.code, a.id, kUtf16Be, 64, 0), expected + "\0\0"s) << a.what;
    }
}

TEST(MappingTables, EncodeByTheDuplicateRules) {
    struct Encoded {
        int id;
        std::uint32_t codePoint;
        std::string code; // empty: replaced
    };
    // Each code page 932 row shows one step of the ranking. U+2252 takes 0x81E0 over the NEC row's
    // 0x8790, U+2160 takes its NEC row code 0x8754, and U+2170 falls to the IBM extension 0xFA40.
    const Encoded cases[] = {
        {kWindows1252, 0x20AC, "\x80"},
        {kIso8859_7, 0x20AC, ""},
        {kIso8859_7, 0x20AF, ""},
        {kIso8859_7, 0x037A, ""},
        {kShiftJis, 0x2252, "\x81\xE0"},
        {kShiftJis, 0x2160, "\x87\x54"},
        {kShiftJis, 0x2170, "\xFA\x40"},
        {kShiftJis, 0xFFE2, "\x81\xCA"},
        {kShiftJis, 0x7E8A, "\xFA\x5C"},
        {kBig5Windows, 0x2550, "\xF9\xF9"},
        {kBig5Windows, 0x256D, "\xA2\x7E"},
        {kBig5Windows, 0x5345, "\xA4\xCA"},
        {kGbk, 0x20AC, "\x80"},
        {kGb2312, 0x20AC, "\x80"},
    };
    for (const Encoded& c : cases) {
        // No replacement is passed, so the helper's default applies and an unmapped code point
        // comes out as a question mark.
        EXPECT_EQ(convert(utf16(c.codePoint), kUtf16Be, c.id),
                  (c.code.empty() ? "?" : c.code) + '\0')
            << c.id << " U+" << std::hex << c.codePoint;
    }
    for (int id :
         {kUsAscii, kIso8859_1, kIso8859_2, kIso8859_5, kIso8859_7, kIso8859_9, kWindows1250,
          kWindows1251, kWindows1252, kWindows1253, kWindows1254, kWindows1255, kKoi8R}) {
        // U+2126 lies just past the end of the Windows encode tables and U+3042 far past it. Each
        // must give one replacement, so the lookup has to be bounded by the table's length.
        EXPECT_EQ(convert("\x21\x26\x30\x42"s, kUtf16Be, id), "??\0"s) << id;
        // The range test relies on the six Windows ids being consecutive.
        if (id >= kWindows1250 && id <= kWindows1255) {
            // The table is indexed by code point from 0, so a last entry at U+2122 makes 0x2123
            // entries.
            EXPECT_EQ(findCharset(id)->encodeCount, 0x2123u) << "ends at U+2122";
        }
    }
    // The single byte 0x80 still leads a pair on input.
    EXPECT_EQ(convert("\x80\x41z", kGbk, kUtf8), "?z\0"s);
}

} // namespace
