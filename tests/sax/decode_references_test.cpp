// Reference decoding, by table. Rows whose answer the byte-wise decoding of
// character references gave differently say what it gave.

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

const Case entitiesAndMalformed[] = {
    {"plain \xE3\x81\x82", "plain \xE3\x81\x82"},
    {"&lt;&gt;&amp;&apos;&quot;", "<>&'\""},
    {"a&amp;b", "a&b"},
    {"&#X41;", "&#X41;"},
    {"&#x;", "&#x;"},
    {"&#x4G;", "&#x4G;"},
    {"&#x41", "&#x41"},
    {"&#2147483648;", "&#2147483648;"},
    {"&#99999999999999999999;x", "&#99999999999999999999;x"},
    {"&#;", "&#;"},
    {"&#6a;", "&#6a;"},
    {"&#", "&#"},
    {"&nbsp;", "&nbsp;"},
    {"&&lt;", "&&lt;"},
    {"&lt", "&lt"},
    {"a&", "a&"},
    {"&", "&"},
    {"", ""},
};

// A hexadecimal value up to 0xFF is that byte: how the serialiser writes
// every byte it escapes, so what it writes reads back unchanged.
const Case hexBytes[] = {
    {"&#x41;", "A"},
    {"&#xA;", "\n"},
    {"&#x0;", std::string(1, '\0')},
    {"&#xe3;&#xFF;", "\xE3\xFF"},
    {"&#x0041;", "A"}, // was the bytes 00 41
    {"&#x00000000000000E3;", "\xE3"},
};

// Every other character reference is the character, in UTF-8.
const Case characters[] = {
    {"&#65;&#0000000000065;", "AA"},
    {"&#0;", std::string(1, '\0')},
    {"&#127;", "\x7F"},
    {"&#128;", "\xC2\x80"},       // was the byte 80
    {"&#233;", "\xC3\xA9"},       // was the byte E9
    {"&#321;", "\xC5\x81"},       // was A, 321's low byte
    {"&#12354;", "\xE3\x81\x82"}, // was the byte 42
    {"&#x100;", "\xC4\x80"},      // was the bytes 01 00
    {"&#xabC;", "\xE0\xAA\xBC"},  // was the bytes 0A BC
    {"&#x3042;", "\xE3\x81\x82"}, // was the bytes 30 42
    {"&#x1F600;", "\xF0\x9F\x98\x80"},
    {"&#x10FFFF;&#1114111;", "\xF4\x8F\xBF\xBF\xF4\x8F\xBF\xBF"},
};

// Surrogates and values beyond U+10FFFF name no character: the byte rule.
const Case notCharacters[] = {
    {"&#xE38182;", "\xE3\x81\x82"},
    {"&#x0E38182;", std::string("\0\xE3\x81\x82", 4)},
    {"&#x110000;", std::string("\x11\0\0", 3)},
    {"&#xD800;&#xdfff;", std::string("\xD8\0\xDF\xFF", 4)},
    {"&#x100000000000000041;", std::string("\x10\0\0\0\0\0\0\0\x41", 9)},
    {"&#55361;", "A"},   // D841
    {"&#1114177;", "A"}, // 110041
    {"&#2147483647;", "\xFF"},
};

INSTANTIATE_TEST_SUITE_P(EntitiesAndMalformed, DecodeReferences,
                         testing::ValuesIn(entitiesAndMalformed));
INSTANTIATE_TEST_SUITE_P(HexBytes, DecodeReferences, testing::ValuesIn(hexBytes));
INSTANTIATE_TEST_SUITE_P(Characters, DecodeReferences, testing::ValuesIn(characters));
INSTANTIATE_TEST_SUITE_P(NotCharacters, DecodeReferences, testing::ValuesIn(notCharacters));

} // namespace
