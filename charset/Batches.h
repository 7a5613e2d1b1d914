#pragma once
// Characters move in batches between the two sides of a conversion: the
// source side decodes up to a batch of code points, the destination side
// encodes them. Decoding never looks at the destination, so the output is
// the same as moving one character at a time; the batch keeps each side's
// record in registers and calls each side once per batch.

#include "charset/Stream.h"

#include <cstddef>
#include <cstdint>

namespace kovrin::charset {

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

template <void (*encodeOne)(DestinationStream&, std::uint32_t)>
void encodeBatch(DestinationStream& stream, const std::uint32_t* codePoints, std::size_t count) {
    DestinationStream local = stream;
    for (std::size_t i = 0; i < count && local.state == StreamState::Running; ++i) {
        encodeOne(local, codePoints[i]);
    }
    stream = local;
}

} // namespace kovrin::charset
