#include "charset/CodePointWriter.h"

#include "charset/AsciiAsIs.h"
#include "charset/CharsetDescriptor.h"

namespace kovrin::charset {

CodePointWriter::CodePointWriter(int charset, int replacement, std::uint8_t* destination,
                                 std::size_t room) noexcept
    : charset_(findCharset(charset)), asciiAsIs_(charset_ != nullptr && writesAsciiAsIs(charset)) {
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
            out_.putBytes(bytes, count);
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
