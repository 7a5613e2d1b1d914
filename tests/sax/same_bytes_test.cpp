// The word-load comparison of short byte strings against the plain one, at
// every length where its loads overlap differently, with one differing
// byte at each position and none.

#include "sax/SameBytes.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using CMFPDOM_TolvicNet_R2::sameBytes;

TEST(SameBytes, AgreesWithPlainComparisonAtEveryLengthAndPosition) {
    for (std::size_t n = 0; n <= 40; ++n) {
        // Bytes from a buffer wider than the string, so a load past its end
        // would read the neighbours instead of faulting.
        const std::string wide = "<" + std::string(n, 'a') + ">";
        const std::string_view a(wide.data() + 1, n);
        std::string other(n, 'a');
        EXPECT_TRUE(sameBytes(a, other)) << n;
        for (std::size_t i = 0; i < n; ++i) {
            other[i] = 'b';
            EXPECT_FALSE(sameBytes(a, other)) << n << " differing at " << i;
            other[i] = 'a';
        }
        EXPECT_FALSE(sameBytes(a, std::string(n + 1, 'a'))) << n;
    }
}

} // namespace
