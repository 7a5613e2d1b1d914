#pragma once
// Runs the converter and answers exactly what it wrote.

#include "charset/ConvertCharset.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace kovrin::test::charset {

constexpr int kUnbounded = -1;

// Converts sourceLength bytes of source (by default all of them) into a
// destination with room for `room` bytes, or no limit. The conversion runs
// twice, over a destination filled with 0x00 and with 0xFF: the bytes
// written are the prefix on which both agree. Bytes past the room must
// stay untouched.
inline std::string convert(const std::string& source, int from, int to, int room = 64,
                           int replacement = '?', std::optional<int> sourceLength = std::nullopt) {
    constexpr std::size_t kGuard = 16;
    const std::size_t size = (room < 0 ? 256 : static_cast<std::size_t>(room)) + kGuard;
    const int length = sourceLength.value_or(static_cast<int>(source.size()));
    std::vector<std::string> runs;
    for (char fill : {'\0', '\xFF'}) {
        std::string out(size, fill);
        EXPECT_EQ(kovrin::charset::convertCharset(source.data(), length, from, out.data(), room, to,
                                                  replacement, 0),
                  0);
        EXPECT_EQ(out.substr(size - kGuard), std::string(kGuard, fill)) << "wrote past the room";
        runs.push_back(out);
    }
    std::size_t written = 0;
    while (written < size && runs[0][written] == runs[1][written]) {
        ++written;
    }
    return runs[0].substr(0, written);
}

} // namespace kovrin::test::charset
