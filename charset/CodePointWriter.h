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

    // Writes count code points, none of them 0, after those written before.
    // Answers false once a character has found no room: it and every later
    // one stay out, so the output ends after the last whole character that
    // fits.
    bool write(const std::uint32_t* codePoints, std::size_t count) noexcept;
    std::size_t written() const noexcept { return out_.position; }

private:
    const CharsetDescriptor* charset_;
    SharedState shared_;
    DestinationStream out_;
};

} // namespace kovrin::charset
