// Ill-formed UTF-8 from a device: one '?' per maximal subpart, as Unicode
// recommends; well-formed text passes unchanged.

#include "front/Utf8Check.h"

#include <gtest/gtest.h>

namespace {

using kovrin::front::wellFormedUtf8;

struct Case {
    // Becomes the suffix of the generated test name, so it must be unique among the rows and hold
    // only letters, digits and underscores.
    const char* name;
    std::string input;
    // Without and with supplementary characters kept.
    std::string bmpOnly;
    // Differs from bmpOnly only in rows holding a well-formed four-byte sequence, which becomes a
    // single '?' there.
    std::string keepingAll;
};

class WellFormedUtf8 : public testing::TestWithParam<Case> {};

TEST_P(WellFormedUtf8, ReplacesEachMaximalSubpart) {
    const Case& c = GetParam();
    // EXPECT rather than ASSERT, so a mismatch here still lets the other mode run.
    EXPECT_EQ(wellFormedUtf8(c.input, false), c.bmpOnly);
    EXPECT_EQ(wellFormedUtf8(c.input, true), c.keepingAll);
}

// 0x10 << 12 | 0x01 << 6 | 0x01 gives U+10041, just past the BMP.
const std::string kU10041 = "\xF0\x90\x81\x81";
const std::string kEmoji = "\xF0\x9F\x98\x80";

// A truncated but valid prefix is one subpart: E6 99 gives one '?'. ED A0 80 gives three, because
// A0 is outside the 80..9F that may follow ED, leaving each byte on its own. Literals are split
// before "b" and "A" because a hex escape would otherwise absorb those letters as further digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, WellFormedUtf8,
    testing::Values(Case{"ascii_and_bmp", "A4 \xC3\xA9\xE6\x99\xAE\xEF\xBF\xBF",
                         "A4 \xC3\xA9\xE6\x99\xAE\xEF\xBF\xBF",
                         "A4 \xC3\xA9\xE6\x99\xAE\xEF\xBF\xBF"},
                    Case{"latin1_byte_alone", "Caf\xE9 Paper", "Caf? Paper", "Caf? Paper"},
                    Case{"lead_then_bad_continuation", "\xE9\xC0\xBC", "???", "???"},
                    Case{"overlong_two_bytes", "\xC0\xBC", "??", "??"},
                    Case{"overlong_three_bytes", "\xE0\x80\xAF", "???", "???"},
                    Case{"overlong_four_bytes", "\xF0\x8F\xBF\xBF", "????", "????"},
                    Case{"surrogate", "\xED\xA0\x80x", "???x", "???x"},
                    Case{"above_10FFFF", "\xF4\x90\x80\x80", "????", "????"},
                    Case{"no_lead_byte", "\xF5\xFF", "??", "??"},
                    Case{"stray_continuation",
                         "a\x80\xBF"
                         "b",
                         "a??b", "a??b"},
                    Case{"cut_off_at_end", "A\xE6\x99", "A?", "A?"},
                    Case{"cut_off_four_bytes", "\xF0\x9F\x98", "?", "?"},
                    Case{"cut_off_before_ascii",
                         "\xE6\x99"
                         "A",
                         "?A", "?A"},
                    Case{"supplementary", kU10041 + "B" + kEmoji, "?B?", kU10041 + "B" + kEmoji},
                    Case{"highest_code_point", "\xF4\x8F\xBF\xBF", "?", "\xF4\x8F\xBF\xBF"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
