#pragma once
// The table of media types a successful query leaves for the host: records
// keyed by their name in the host's code page.

#include "dom/interfaces/INode.h"
#include "front/QueryGeneration.h"
#include "front/RecordTable.h"
#include "kovrin/kovrin.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kovrin::front {

using MediaTypeTable = RecordTable;

// The table of a reply's media-type elements, in document order, the last
// of a name winning. A record field keeps what fits in 39 bytes and its
// NUL, cut at a whole character; the key is the whole name, so the host
// finds the record under the full name.
MediaTypeTable buildMediaTypeTable(const std::vector<rezaz_GrendTolvicNet_R1::INode*>& types,
                                   const QueryGeneration& generation, std::uint32_t codePage);

// One media type's record as the table holds it, with its key: the texts
// (UTF-8) in codePage.
std::pair<std::string, MediaTypeRecord>
keyedRecord(std::string_view name, std::string_view displayName, std::uint32_t codePage);

// A media type's texts as the device sent them.
struct MediaTypeText {
    std::string name;
    std::string displayName;
};

// Every media type of a reply, in document order, duplicates included.
std::vector<MediaTypeText> listMediaTypes(const std::vector<rezaz_GrendTolvicNet_R1::INode*>& types,
                                          const QueryGeneration& generation);

} // namespace kovrin::front
