/*
 * Checks the conversions between numbers and text in both directions. The two integer readers get
 * the same texts and must agree on what they accept; they differ in how they refuse, parseLong
 * with boost::bad_lexical_cast and textAsLong with an IDOMException. The integer texts are
 * parameter lists, so each one runs as a test of its own.
 */
#include "dom/TextConversion.h"
#include "dom/interfaces/DOMException.h"
#include "dom/interfaces/IDocument.h"
#include "dom/interfaces/IFactoryNode.h"
#include "dom/interfaces/INamedNodeMap.h"

#include <boost/lexical_cast/bad_lexical_cast.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

using namespace rezaz_GrendTolvicNet_R1;
namespace impl = CMFPDOM_TolvicNet_R2;

struct LongCase {
    std::string text;
    std::int32_t value;
};

class ParseLongAccepts : public testing::TestWithParam<LongCase> {};

TEST_P(ParseLongAccepts, ReadsTheNumber) {
    EXPECT_EQ(impl::parseLong(GetParam().text), GetParam().value);
    EXPECT_EQ(impl::textAsLong(GetParam().text), GetParam().value);
}

// White space may follow the number but not precede it. The lowest value is written as -2147483647
// - 1 because 2147483648 does not fit a 32-bit int literal.
INSTANTIATE_TEST_SUITE_P(Texts, ParseLongAccepts,
                         testing::Values(LongCase{"7", 7}, LongCase{"7 ", 7},
                                         LongCase{"7\t\r\n", 7}, LongCase{"-5", -5},
                                         LongCase{"+12", 12}, LongCase{"007", 7},
                                         LongCase{"2147483647", 2147483647},
                                         LongCase{"-2147483648", -2147483647 - 1}));

class ParseLongRejects : public testing::TestWithParam<std::string> {};

TEST_P(ParseLongRejects, WithBadLexicalCastOrNotAnInteger) {
    EXPECT_THROW(impl::parseLong(GetParam()), boost::bad_lexical_cast);
    try {
        impl::textAsLong(GetParam());
        ADD_FAILURE() << "no exception";
    } catch (const IDOMException& e) {
        EXPECT_EQ(e.getCode(), DOM_E_NOT_INTEGER);
    }
}

// 2147483648 and -2147483649 lie one beyond either end of the range. The last text is given its
// length to keep the zero byte; without it the string would be a plain "7", which is accepted.
INSTANTIATE_TEST_SUITE_P(Texts, ParseLongRejects,
                         testing::Values("", " 7", "7x", "7 x", "2147483648", "-2147483649",
                                         "99999999999999999999", "-", "+-5", "0x10", "1.5",
                                         std::string("7\0", 2)));

TEST(ParseDouble, AcceptsDecimalFormsWithTrailingWhiteSpace) {
    EXPECT_EQ(impl::parseDouble("0.5"), 0.5);
    EXPECT_EQ(impl::parseDouble("-1.25e2 "), -125.0);
    EXPECT_EQ(impl::parseDouble("+3"), 3.0);
    EXPECT_EQ(impl::parseDouble(".5"), 0.5);
}

TEST(ParseDouble, RejectsEverythingElse) {
    // 1e400 is well formed but beyond the range of a double, and 0x1p3 is the hexadecimal form of
    // 8.
    for (const char* text : {"", " 1", "1x", "nan", "inf", "1e400", "0x1p3", "1,5"})
        EXPECT_THROW(impl::parseDouble(text), boost::bad_lexical_cast) << text;
}

// Sixteen digits give 0.1 back as "0.1", where seventeen would show 0.10000000000000001. The
// exponent form begins at 1e16, and below 0.0001.
TEST(NumberToText, WritesPlainDecimalAndSixteenSignificantDigits) {
    EXPECT_EQ(impl::longToText(-5), std::string("-5"));
    EXPECT_EQ(impl::longToText(0), std::string("0"));
    EXPECT_EQ(impl::longToText(std::numeric_limits<std::int32_t>::min()),
              std::string("-2147483648"));
    EXPECT_EQ(impl::doubleToText(0.1), std::string("0.1"));
    EXPECT_EQ(impl::doubleToText(1.0), std::string("1"));
    EXPECT_EQ(impl::doubleToText(100.0), std::string("100"));
    EXPECT_EQ(impl::doubleToText(1.0 / 3), std::string("0.3333333333333333"));
    EXPECT_EQ(impl::doubleToText(1e16), std::string("1e+16"));
    EXPECT_EQ(impl::doubleToText(0.0001), std::string("0.0001"));
    EXPECT_EQ(impl::doubleToText(0.00001), std::string("1e-05"));
}

} // namespace
