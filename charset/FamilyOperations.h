#pragma once
// The decode and encode operations of the charsets without tables of their
// own; each moves one batch of characters (see Batches.h). The charsets with
// tables have theirs in TableRules.h.

#include "charset/Batches.h"

#include <cstdint>

namespace kovrin::charset {

std::size_t decodeEucJp(SourceStream& source, std::uint32_t* codePoints);
void encodeEucJp(DestinationStream& destination, const std::uint32_t* codePoints,
                 std::size_t count);
std::size_t decodeIso2022Jp(SourceStream& source, std::uint32_t* codePoints);
void encodeIso2022Jp(DestinationStream& destination, const std::uint32_t* codePoints,
                     std::size_t count);

std::size_t decodeUtf16Marked(SourceStream& source, std::uint32_t* codePoints);
std::size_t decodeUtf16Be(SourceStream& source, std::uint32_t* codePoints);
std::size_t decodeUtf16Le(SourceStream& source, std::uint32_t* codePoints);
void encodeUtf16Marked(DestinationStream& destination, const std::uint32_t* codePoints,
                       std::size_t count);
void encodeUtf16Be(DestinationStream& destination, const std::uint32_t* codePoints,
                   std::size_t count);
void encodeUtf16Le(DestinationStream& destination, const std::uint32_t* codePoints,
                   std::size_t count);
std::size_t decodeUcs4(SourceStream& source, std::uint32_t* codePoints);
void encodeUcs4(DestinationStream& destination, const std::uint32_t* codePoints, std::size_t count);
std::size_t decodeUtf8(SourceStream& source, std::uint32_t* codePoints);
void encodeUtf8(DestinationStream& destination, const std::uint32_t* codePoints, std::size_t count);

} // namespace kovrin::charset
