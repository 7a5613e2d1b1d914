// Reference decoding, by table.

#include "sax/DecodeReferences.h"

#include <gtest/gtest.h>

namespace {

using CMFPDOM_TolvicNet_R2::decodeReferences;

struct Case {
    std::string in;
    std::string out;
};

class DecodeReferences : public testing::TestWithParam<Case> {};

TEST_P(DecodeReferences, DecodesByteForByte) {
    EXPECT_EQ(decodeReferences(GetParam().in), GetParam().out) << GetParam().in;
}

INSTANTIATE_TEST_SUITE_P(
    Table, DecodeReferences,
    testing::Values(Case{"plain \xE3\x81\x82", "plain \xE3\x81\x82"},
                    Case{"&lt;&gt;&amp;&apos;&quot;", "<>&'\""}, Case{"a&amp;b", "a&b"},
                    Case{"&#x41;", "A"}, Case{"&#xE38182;", "\xE3\x81\x82"}, Case{"&#xA;", "\n"},
                    Case{"&#xabC;", std::string("\x0A\xBC", 2)},
                    Case{"&#x0;", std::string(1, '\0')}, Case{"&#X41;", "&#X41;"},
                    Case{"&#x;", "&#x;"}, Case{"&#x4G;", "&#x4G;"}, Case{"&#x41", "&#x41"},
                    Case{"&#65;", "A"}, Case{"&#321;", "A"}, Case{"&#233;", "\xE9"},
                    Case{"&#0000000000065;", "A"}, Case{"&#2147483647;", "\xFF"},
                    Case{"&#2147483648;", "&#2147483648;"},
                    Case{"&#99999999999999999999;x", "&#99999999999999999999;x"},
                    Case{"&#;", "&#;"}, Case{"&#6a;", "&#6a;"}, Case{"&#", "&#"},
                    Case{"&nbsp;", "&nbsp;"}, Case{"&&lt;", "&&lt;"}, Case{"&lt", "&lt"},
                    Case{"a&", "a&"}, Case{"&", "&"}, Case{"", ""}));

} // namespace
