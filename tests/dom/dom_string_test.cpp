/*
 * Checks that DOMString stores raw bytes with an explicit length and behaves as an independent,
 * hashable value.
 */
#include "dom/interfaces/DOMString.h"

#include <gtest/gtest.h>

#include <unordered_set>

namespace {

using rezaz_GrendTolvicNet_R1::DOMString;

TEST(DOMString, KeepsBytesAsTheyAre) {
    const char bytes[] = "A4 \xE6\x99\xAE\xE9\x80\x9A\0tail";
    // Subtracting 1 drops only the literal's closing zero; the zero before "tail" is content and
    // must count towards the size.
    DOMString s(bytes, sizeof bytes - 1);
    EXPECT_EQ(s.size(), sizeof bytes - 1);
    EXPECT_EQ(s.str(), std::string(bytes, sizeof bytes - 1));
    EXPECT_TRUE(DOMString().empty());
}

TEST(DOMString, HasValueSemanticsAndMixesWithStdString) {
    DOMString a = "media";
    DOMString b = a;
    b += "-type";
    EXPECT_EQ(a, "media");
    EXPECT_EQ(b, std::string("media-type"));
    DOMString c = a + DOMString("-x");
    EXPECT_EQ(c, "media-x");
    // Four strings go in, but a and the last one are equal, which leaves three.
    std::unordered_set<DOMString> set{a, b, c, DOMString("media")};
    EXPECT_EQ(set.size(), 3u);
}

} // namespace
