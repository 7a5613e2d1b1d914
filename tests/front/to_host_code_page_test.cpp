// Device texts into the host's code page: the charsets of the host code
// pages, replacement of what the host charset lacks, and cuts at whole
// characters (the last column).

#include "front/ToHostCodePage.h"

#include "charset/CharsetIds.h"
#include "charset/ConvertCharset.h"
#include "front/Utf8Check.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using kovrin::front::toHostCodePage;

// One conversion and its expected bytes. The name becomes part of the test's name, so it must be
// unique within its suite and hold only letters, digits and underscores.
struct Case {
    const char* name;
    std::string utf8;
    std::uint32_t codePage;
    std::string expected;
    // Counts bytes of the converted text, not of the UTF-8 input; a case that leaves it out is
    // never cut.
    std::size_t maxBytes = std::numeric_limits<std::size_t>::max();
};

class ToHostCodePage : public testing::TestWithParam<Case> {};

TEST_P(ToHostCodePage, Converts) {
    const Case& c = GetParam();
    EXPECT_EQ(toHostCodePage(c.utf8, c.codePage, c.maxBytes), c.expected);
}

std::string times(std::size_t n, const std::string& s) {
    std::string out;
    for (std::size_t i = 0; i < n; ++i)
        out += s;
    return out;
}

const std::string kKanji = "\xE6\x99\xAE\xE9\x80\x9A";
// One character above U+FFFF: four bytes in UTF-8 and a surrogate pair in UTF-16.
const std::string kEmoji = "\xF0\x9F\x98\x80";

INSTANTIATE_TEST_SUITE_P(
    Cases, ToHostCodePage,
    testing::Values(Case{"ascii_932", "A4", 932, "A4"}, Case{"ascii_1252", "A4", 1252, "A4"},
                    Case{"ascii_65001", "A4", 65001, "A4"}, Case{"ascii_unknown", "A4", 437, "A4"},
                    Case{"kanji_932", kKanji, 932, "\x95\x81\x92\xCA"},
                    Case{"kanji_1252", kKanji, 1252, "??"},
                    Case{"kanji_65001", kKanji, 65001, kKanji},
                    Case{"e_acute_1252", "\xC3\xA9", 1252, "\xE9"},
                    Case{"e_acute_unknown_code_page", "\xC3\xA9", 437, "?"},
                    Case{"e_acute_28591", "\xC3\xA9", 28591, "\xE9"},
                    Case{"hangul_949", "\xED\x95\x9C", 949, "\xC7\xD1"},
                    Case{"alef_1255", "\xD7\x90", 1255, "\xE0"},
                    Case{"cyrillic_28595", "\xD0\x94", 28595, "\xB4"},
                    Case{"cyrillic_20866", "\xD0\x94", 20866, "\xE4"},
                    Case{"hiragana_51932", "\xE3\x81\x82", 51932, "\xA4\xA2"},
                    Case{"hiragana_20932", "\xE3\x81\x82", 20932, "\xA4\xA2"},
                    Case{"han_20936", "\xE4\xB8\xAD", 20936, "\xD6\xD0"},
                    Case{"latin1_byte_932", "Caf\xE9 Paper", 932, "Caf? Paper"},
                    Case{"overlong_1252", "\xC0\xBC", 1252, "??"},
                    Case{"ill_formed_65001",
                         "\xE9\xC0\xBC"
                         "A",
                         65001, "???A"},
                    Case{"above_FFFF_1252",
                         "\xF0\x90\x81\x81"
                         "B",
                         1252, "?B"},
                    Case{"plane_2_932",
                         "\xF0\xA0\x80\x80"
                         "B",
                         932, "?B"},
                    Case{"emoji_65001", "x" + kEmoji, 65001, "x" + kEmoji},
                    Case{"nul_inside", std::string("A4\0B5", 5), 1252, "A4"},
                    Case{"empty", "", 1252, ""}, Case{"empty_65001", "", 65001, ""}),
    [](const auto& info) { return std::string(info.param.name); });

const std::string kFu = "\xE6\x99\xAE"; // one kanji, 95 81 in Shift_JIS
const std::string kAlef = "\xD7\x90";   // one byte in 1255
// Three bytes in UTF-8 but two in EUC-JP, so the same limit cuts it at different counts.
const std::string kHiragana = "\xE3\x81\x82";

// Where the limit falls inside a character, the result stays shorter than the limit. With 40
// bytes, "A" and 19 pairs take 39 and a twentieth pair would need 41; in UTF-8 with 39, "A" and 12
// hiragana take 37 and the next would need 40.
INSTANTIATE_TEST_SUITE_P(
    CutAtWholeCharacters, ToHostCodePage,
    testing::Values(
        Case{"single_byte", times(50, "x"), 1252, times(39, "x"), 39},
        Case{"single_byte_from_two_byte_utf8", times(50, kAlef), 1255, times(39, "\xE0"), 39},
        Case{"shift_jis_pair_not_halved", "A" + times(20, kFu), 932, "A" + times(19, "\x95\x81"),
             40},
        Case{"shift_jis_even", times(20, kFu), 932, times(19, "\x95\x81"), 39},
        Case{"utf8_sequence_not_halved", "A" + times(14, kHiragana), 65001,
             "A" + times(12, kHiragana), 39},
        Case{"utf8_fits_exactly", times(13, kHiragana), 65001, times(13, kHiragana), 39},
        Case{"euc_jp", "AB" + times(20, kHiragana), 51932, "AB" + times(18, "\xA4\xA2"), 39},
        Case{"short_text_whole", "A4 Plain", 932, "A4 Plain", 39}),
    [](const auto& info) { return std::string(info.param.name); });

// The conversion once went through UTF-16 in two passes; the one pass must
// give the same bytes on every code page, at every cut.
std::string throughUtf16(const std::string& utf8, std::uint32_t codePage, std::size_t maxBytes) {
    namespace cs = kovrin::charset;
    // Passing a C string ends the text at its first NUL, as the expected results require.
    const std::string checked = kovrin::front::wellFormedUtf8(utf8.c_str(), false);
    // The converter rejects a source length of 0, so empty text is answered here.
    if (checked.empty())
        return {};
    const int length = static_cast<int>(checked.size());
    // A UTF-8 byte yields at most one UTF-16 unit (four bytes make two), so two bytes per input
    // byte suffice. The extra two stay outside the capacity passed below and remain zero, which
    // ends the scan for the length.
    std::string wide(2 * checked.size() + 2, '\0');
    cs::convertCharset(checked.data(), length, cs::kUtf8, wide.data(), 2 * length, cs::kUtf16Le,
                       '?', 0);
    std::size_t units = 0;
    // Both bytes must be zero: 'A' is 41 00, and its zero half must not end the text.
    while (wide[2 * units] != '\0' || wide[2 * units + 1] != '\0')
        ++units;
    // Taking the smaller value also keeps the unlimited case in range: the largest size_t plus one
    // would wrap to 0 below, and the length must fit an int.
    const std::size_t room = std::min(6 * units, maxBytes);
    // The spare byte is never offered to the converter, so a NUL is found even when the output
    // fills the room; without one, resize would throw.
    std::string out(room + 1, '\0');
    cs::convertCharset(wide.data(), static_cast<int>(2 * units), cs::kUtf16Le, out.data(),
                       static_cast<int>(room), kovrin::front::charsetForCodePage(codePage), '?', 0);
    out.resize(out.find('\0'));
    return out;
}

TEST(ToHostCodePageInOnePass, AgreesWithTheWayThroughUtf16) {
    // The last text repeats 11 bytes 70 times, 770 in all; its E9 announces a three-byte sequence
    // that the following F0 breaks off.
    const std::string texts[] = {
        "A4 Plain",
        "plain-7-" + kKanji,
        kKanji + " (Plain 7) & \xC3\xA9t\xC3\xA9",
        "\xD7\x90\xD0\x94\xED\x95\x9C\xE3\x81\x82\xE4\xB8\xAD\xCE\xA9",
        "x" + kEmoji + "\xE9\xC0\xBC" + kKanji,
        times(30, "\xE3\x81\x82"
                  "a"),
        // A NUL amid a run of ASCII long enough to be read in words.
        std::string("Plain paper\0", 12) + kKanji + "after",
        // Longer than a batch of the writer, with ill-formed pieces across
        // batch ends.
        times(70, kKanji + "\xE9" + kEmoji),
    };
    // 437 has no charset of its own here, so it covers the fallback, where non-ASCII characters
    // become '?'.
    const std::uint32_t codePages[] = {932,   936,   949,   950,   1250,  1251,  1252,
                                       1253,  1254,  1255,  20866, 20932, 20936, 28591,
                                       28592, 28595, 28597, 28599, 51932, 437};
    // A cut of 1 leaves no room for even one double-byte character, so text starting with kanji
    // must come out empty in 932; the odd cuts can land inside a pair.
    const std::size_t cuts[] = {1, 2, 3, 5, 39, 79, 301, std::numeric_limits<std::size_t>::max()};
    for (const std::string& text : texts)
        for (const std::uint32_t codePage : codePages)
            for (const std::size_t cut : cuts)
                EXPECT_EQ(toHostCodePage(text, codePage, cut), throughUtf16(text, codePage, cut))
                    << text << " in " << codePage << " cut at " << cut;
}

} // namespace
