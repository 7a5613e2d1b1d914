#include "charset/CodePointWriter.h"

#include "charset/CharsetDescriptor.h"
#include "charset/CharsetIds.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <numeric>

namespace kovrin::charset {

namespace {

constexpr std::size_t kAsciiCount = 0x7F;

// Whether the charset, from its first state, writes each of U+0001-U+007F
// as the byte of the same value.
bool writesAsciiAsIs(const CharsetDescriptor& charset) {
    std::uint32_t codePoints[kAsciiCount];
    std::iota(std::begin(codePoints), std::end(codePoints), 1u);
    std::uint8_t bytes[kAsciiCount];
    SharedState shared;
    DestinationStream out;
    out.length = kAsciiCount;
    out.shared = &shared;
    out.bytes = bytes;
    charset.encode(out, codePoints, kAsciiCount);
    return out.position == kAsciiCount &&
           std::equal(std::begin(bytes), std::end(bytes), std::begin(codePoints));
}

// Found by encoding once, so that no table's contents are taken on trust.
bool charsetWritesAsciiAsIs(int id) {
    static const std::array<bool, kCharsetCount> asIs = [] {
        std::array<bool, kCharsetCount> found{};
        for (int i = 0; i < kCharsetCount; ++i) {
            const CharsetDescriptor* charset = findCharset(i);
            found[static_cast<std::size_t>(i)] = charset != nullptr && writesAsciiAsIs(*charset);
        }
        return found;
    }();
    return asIs[static_cast<std::size_t>(id)];
}

} // namespace

CodePointWriter::CodePointWriter(int charset, int replacement, std::uint8_t* destination,
                                 std::size_t room) noexcept
    : charset_(findCharset(charset)),
      asciiAsIs_(charset_ != nullptr && charsetWritesAsciiAsIs(charset)) {
    out_.length = room;
    out_.replacement = replacement;
    out_.shared = &shared_;
    out_.bytes = destination;
    // Without its charset nothing is written.
    if (charset_ == nullptr)
        out_.state = StreamState::OutOfBytes;
}

void CodePointWriter::putAscii(const char* bytes, std::size_t count) noexcept {
    if (asciiAsIs_) {
        if (!flush())
            return;
        // A charset with modes (ISO-2022-JP) writes ASCII as is only in its
        // ASCII mode, which the code points before may have left.
        if (shared_.outputMode == kModeAscii) {
            const std::size_t taken = std::min(count, out_.length - out_.position);
            std::memcpy(out_.bytes + out_.position, bytes, taken);
            out_.position += taken;
            if (taken < count)
                out_.state = StreamState::OutOfBytes;
            return;
        }
    }
    for (std::size_t i = 0; i < count; ++i)
        put(static_cast<std::uint8_t>(bytes[i]));
}

bool CodePointWriter::flush() noexcept {
    if (pending_ > 0 && running())
        charset_->encode(out_, batch_, pending_);
    pending_ = 0;
    return running();
}

} // namespace kovrin::charset
