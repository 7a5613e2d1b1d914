#pragma once
// The host side of the references: UTF-8 texts into the host's code page
// with iconv, and the record table filled from them as the query fills
// its own (the whole name as the key, each field cut at a whole character).

#include "front/MediaTypeTable.h"

#include <iconv.h>

#include <cstdint>
#include <string>

namespace kovrin::bench {

// iconv's name of a Windows code page the benchmarks use: "CP932" for 932.
std::string iconvName(std::uint32_t codePage);

// One per thread: iconv keeps state between calls.
class IconvRecords {
public:
    explicit IconvRecords(std::uint32_t codePage);
    ~IconvRecords();
    IconvRecords(const IconvRecords&) = delete;
    IconvRecords& operator=(const IconvRecords&) = delete;

    // utf8 in the host's code page, '?' for what it cannot hold, ending
    // after the last whole character that fits in maxBytes.
    std::string convert(const std::string& utf8, std::size_t maxBytes);

    // The record of one media type, stored under its whole converted name
    // the way the library fills its table.
    void store(front::MediaTypeTable::Filler& table, const std::string& name,
               const std::string& displayName);

private:
    iconv_t toHost_;
};

} // namespace kovrin::bench
