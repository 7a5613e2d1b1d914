#pragma once
// Characters move in batches between the two sides of a conversion: the
// source side decodes up to a batch of code points, the destination side
// encodes them. Decoding never looks at the destination, so the output is
// the same as moving one character at a time; the batch keeps each side's
// record in registers and calls each side once per batch.

#include "charset/Stream.h"

#include <cstddef>
#include <cstdint>

namespace charset {

constexpr std::size_t kBatchSize = 256;

// Fills codePoints with up to kBatchSize code points; the batch ends after
// the first 0 (the NUL character, or the end of the source). Answers how
// many it filled.
using DecodeBatch = std::size_t (*)(SourceStream&, std::uint32_t* codePoints);
// Encodes count code points, stopping when the destination stops running.
using EncodeBatch = void (*)(DestinationStream&, const std::uint32_t* codePoints,
                             std::size_t count);

template <std::uint32_t (*decodeOne)(SourceStream&)>
std::size_t decodeBatch(SourceStream& stream, std::uint32_t* codePoints) {
    SourceStream local = stream;
    std::size_t count = 0;
    while (count < kBatchSize) {
        const std::uint32_t codePoint = decodeOne(local);
        codePoints[count++] = codePoint;
        if (codePoint == 0) {
            break;
        }
    }
    stream = local;
    return count;
}

// No character takes more bytes than this, escapes included.
constexpr std::size_t kMaxCharacterBytes = 8;

template <void (*encodeOne)(DestinationStream&, std::uint32_t)>
void encodeBatch(DestinationStream& stream, const std::uint32_t* codePoints, std::size_t count) {
    DestinationStream local = stream;
    // With room for the whole batch, the copy runs unbounded, which takes
    // the room checks out of the loop.
    const bool bounded = local.bounded;
    if (bounded && local.length - local.position >= count * kMaxCharacterBytes) {
        local.bounded = false;
    }
    for (std::size_t i = 0; i < count && local.state == kRunning; ++i) {
        encodeOne(local, codePoints[i]);
    }
    local.bounded = bounded;
    stream = local;
}

} // namespace charset
