/*
 * Tests each known charset by encoding the ASCII characters and comparing the bytes, then answers
 * later calls from the stored results.
 */
#include "charset/AsciiAsIs.h"

#include "charset/CharsetDescriptor.h"
#include "charset/CharsetIds.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <numeric>

namespace kovrin::charset {

namespace {

// 127 characters, U+0001 to U+007F; 0 is left out.
constexpr std::size_t kAsciiCount = 0x7F;

bool encodesAsciiAsIs(const CharsetDescriptor& charset) {
    std::uint32_t codePoints[kAsciiCount];
    std::iota(std::begin(codePoints), std::end(codePoints), 1u);
    std::uint8_t bytes[kAsciiCount];
    SharedState shared;
    DestinationStream out;
    out.length = kAsciiCount;
    out.shared = &shared;
    out.bytes = bytes;
    charset.encode(out, codePoints, kAsciiCount);
    // The count is checked first, so bytes that were not written are not compared.
    return out.position == kAsciiCount &&
           std::equal(std::begin(bytes), std::end(bytes), std::begin(codePoints));
}

} // namespace

// Found by encoding once, so that no table's contents are taken on trust.
bool writesAsciiAsIs(int charset) noexcept {
    // Built on the first call; C++ makes concurrent first callers wait for it.
    static const std::array<bool, kCharsetCount> asIs = [] {
        std::array<bool, kCharsetCount> found{};
        for (int i = 0; i < kCharsetCount; ++i) {
            const CharsetDescriptor* descriptor = findCharset(i);
            found[static_cast<std::size_t>(i)] =
                descriptor != nullptr && encodesAsciiAsIs(*descriptor);
        }
        return found;
    }();
    // The range test must precede the index.
    return charset >= 0 && charset < kCharsetCount && asIs[static_cast<std::size_t>(charset)];
}

} // namespace kovrin::charset
