#include "front/MediaTypeTable.h"

#include "front/ToHostCodePage.h"
#include "xpath/Selection.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace kovrin::front {

namespace R1 = rezaz_GrendTolvicNet_R1;
using CMFPDOM_TolvicNet_R2::XPathParser2::Selection;

namespace {

constexpr std::size_t kFieldText = sizeof(MediaTypeRecord::name) - 1;
static_assert(sizeof(MediaTypeRecord::displayName) - 1 == kFieldText);

// The field stays zero-filled after the text and always keeps its NUL.
void fill(char (&field)[kFieldText + 1], const std::string& text) {
    std::memcpy(field, text.data(), std::min(text.size(), kFieldText));
}

// The text of the first node that child selects from the media type, as
// selectSingleNode without a namespace manager finds it.
R1::DOMString childText(const Selection& child, R1::INode& mediaType) {
    R1::INode* const found = child.firstFrom(&mediaType);
    return found ? found->getText() : R1::DOMString();
}

void storeMediaType(MediaTypeTable& table, std::string_view name, std::string_view displayName,
                    std::uint32_t codePage) {
    MediaTypeRecord record{};
    std::string key = toHostCodePage(name, codePage);
    fill(record.name, key.size() <= kFieldText ? key : toHostCodePage(name, codePage, kFieldText));
    fill(record.displayName, toHostCodePage(displayName, codePage, kFieldText));
    table.insert_or_assign(std::move(key), record);
}

} // namespace

MediaTypeTable buildMediaTypeTable(const std::vector<R1::INode*>& types,
                                   const QueryGeneration& generation, std::uint32_t codePage) {
    // Parsed once for the whole list.
    const Selection name(R1::DOMString(generation.nameChild));
    const Selection displayName(R1::DOMString(generation.displayNameChild));
    MediaTypeTable table;
    table.reserve(types.size());
    for (R1::INode* mediaType : types)
        storeMediaType(table, childText(name, *mediaType), childText(displayName, *mediaType),
                       codePage);
    return table;
}

} // namespace kovrin::front
