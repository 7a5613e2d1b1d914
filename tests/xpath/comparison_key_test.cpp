/*
 * Checks both forms of a comparison key: "#" and the text itself for short texts, up to 20 bytes
 * here, and "$" and a digest for a longer one.
 */
#include "xpath/ComparisonKey.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using CMFPDOM_TolvicNet_R2::XPathParser2::ComparisonKey;
using rezaz_GrendTolvicNet_R1::DOMString;

std::string hex(const DOMString& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string text;
    // Unsigned, so that bytes from 0x80 up give a valid index: 0xd4 becomes "d4".
    for (unsigned char byte : bytes)
        text += std::string{digits[byte >> 4], digits[byte & 0xF]};
    return text;
}

TEST(ComparisonKey, KeepsShortTextsAndDigestsLongOnes) {
    EXPECT_EQ(ComparisonKey(DOMString("")).bytes(), DOMString("#"));
    const DOMString twenty("twenty bytes exactly");
    EXPECT_EQ(ComparisonKey(twenty).bytes(), DOMString("#" + twenty.str()));
    // The digest's five words, most significant byte first.
    const DOMString key =
        ComparisonKey(DOMString("The quick brown fox jumps over the lazy dog")).bytes();
    // One marker byte and five words of four bytes; the checks below rely on that size.
    ASSERT_EQ(key.size(), 21u);
    EXPECT_EQ(key[0], '$');
    EXPECT_EQ(hex(DOMString(key.substr(1))), "2fd4e1c67a2d28fced849ee1bb76e7391b93eb12");
}

} // namespace
