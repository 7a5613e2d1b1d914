#include "charset/CodePointWriter.h"

#include "charset/CharsetDescriptor.h"

namespace kovrin::charset {

CodePointWriter::CodePointWriter(int charset, int replacement, std::uint8_t* destination,
                                 std::size_t room) noexcept
    : charset_(findCharset(charset)) {
    out_.length = room;
    out_.replacement = replacement;
    out_.shared = &shared_;
    out_.bytes = destination;
}

bool CodePointWriter::write(const std::uint32_t* codePoints, std::size_t count) noexcept {
    if (charset_ == nullptr) {
        return false;
    }
    // The encoder writes nothing once the stream has stopped.
    charset_->encode(out_, codePoints, count);
    return out_.state == StreamState::Running;
}

} // namespace kovrin::charset
