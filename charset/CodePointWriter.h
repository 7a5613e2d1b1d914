#pragma once
// Code points into a charset's bytes for a caller that reads its text
// itself: the writing side of a conversion alone, so that a text can go
// across in one pass over its bytes.

#include "charset/Stream.h"

#include <cstddef>
#include <cstdint>

namespace kovrin::charset {

struct CharsetDescriptor;

class CodePointWriter {
public:
    // Writes into room bytes at destination, in the charset (one that
    // findCharset knows), with replacement for code points that the charset
    // cannot hold, as convertCharset writes what it reads from a Unicode
    // charset.
    CodePointWriter(int charset, int replacement, std::uint8_t* destination,
                    std::size_t room) noexcept;

    // Adds one code point, not 0, after those added before. Code points
    // gather in a batch, which the charset's encoder takes whole.
    void put(std::uint32_t codePoint) noexcept {
        batch_[pending_++] = codePoint;
        if (pending_ == kBatch)
            flush();
    }

    // Adds count characters from U+0001 to U+007F, given as their bytes.
    // Most charsets write these as the same bytes: then they are copied.
    void putAscii(const char* bytes, std::size_t count) noexcept;

    // Writes the pending code points. Answers false once a character has
    // found no room: it and every later one stay out, so the output ends
    // after the last whole character that fits.
    bool flush() noexcept;

    // The bytes written, once flushed.
    std::size_t written() const noexcept { return out_.position; }

private:
    bool running() const noexcept { return out_.state == StreamState::Running; }

    // A batch keeps the encoder's state in registers over its characters.
    static constexpr std::size_t kBatch = 64;

    const CharsetDescriptor* charset_;
    bool asciiAsIs_;
    SharedState shared_;
    DestinationStream out_;
    std::size_t pending_ = 0;
    std::uint32_t batch_[kBatch];
};

} // namespace kovrin::charset
