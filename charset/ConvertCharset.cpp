// The conversion entry: argument checks, the pairing rule and the loop
// that moves the characters across, a batch at a time.

#include "charset/ConvertCharset.h"

#include "charset/CharsetDescriptor.h"

namespace kovrin::charset {

namespace {

// Ucs4 is not counted here, so UCS-4 pairs only with itself, UTF-16 and UTF-8.
bool isUnicode(Family family) {
    return family == Family::Utf16 || family == Family::Utf8;
}

// One Unicode side is enough, and the Japanese charsets also convert among themselves. Shift_JIS
// to EUC-JP passes, while ISO 8859-1 to Windows-1252 does not.
bool convertible(int sourceId, const CharsetDescriptor& source, int destinationId,
                 const CharsetDescriptor& destination) {
    return sourceId == destinationId || isUnicode(destination.family) || isUnicode(source.family) ||
           (source.family == Family::Japanese && destination.family == Family::Japanese);
}

void setUp(StreamRecord& stream, int length, int replacement, SharedState& shared) {
    stream.setLength(length);
    stream.replacement = replacement;
    stream.shared = &shared;
}

} // namespace

int convertCharset(const void* source, int sourceLength, int sourceCharset, void* destination,
                   int destinationLength, int destinationCharset, int replacement, int flags) {
    const CharsetDescriptor* from = findCharset(sourceCharset);
    const CharsetDescriptor* to = findCharset(destinationCharset);
    // Only a length of exactly zero is rejected, because negative lengths have a meaning of their
    // own.
    if (source == nullptr || destination == nullptr || sourceLength == 0 ||
        destinationLength == 0 || from == nullptr || to == nullptr || flags != 0) {
        return -1;
    }
    if (!convertible(sourceCharset, *from, destinationCharset, *to)) {
        return 0;
    }
    // Both streams keep a pointer to this record, so it is declared before them. A fresh one for
    // each call keeps one conversion's modes out of the next.
    SharedState shared;
    SourceStream in;
    setUp(in, sourceLength, replacement, shared);
    in.bytes = static_cast<const std::uint8_t*>(source);
    DestinationStream out;
    setUp(out, destinationLength, replacement, shared);
    out.bytes = static_cast<std::uint8_t*>(destination);
    std::uint32_t codePoints[kBatchSize];
    // Only the destination's state ends the loop; the end of the source reaches the encoder as a 0
    // code point. With ample room, 600 characters go over as batches of 256, 256 and 89, the last
    // including that 0.
    while (out.state == StreamState::Running) {
        to->encode(out, codePoints, from->decode(in, codePoints));
    }
    return 0;
}

} // namespace kovrin::charset
