#include "front/MediaTypeTable.h"

#include "dom/StringValue.h"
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
// selectSingleNode without a namespace manager finds it: read in place when
// it lies in one text node, else put together in held.
std::string_view childText(const Selection& child, R1::INode& mediaType, R1::DOMString& held) {
    R1::INode* const found = child.firstFrom(&mediaType);
    if (!found)
        return {};
    if (const auto inPlace = CMFPDOM_TolvicNet_R2::stringValueInPlace(found))
        return *inPlace;
    held = found->getText();
    return held;
}

} // namespace

std::pair<std::string, MediaTypeRecord>
keyedRecord(std::string_view name, std::string_view displayName, std::uint32_t codePage) {
    std::pair<std::string, MediaTypeRecord> keyed(toHostCodePage(name, codePage), {});
    const std::string& key = keyed.first;
    fill(keyed.second.name,
         key.size() <= kFieldText ? key : toHostCodePage(name, codePage, kFieldText));
    fill(keyed.second.displayName, toHostCodePage(displayName, codePage, kFieldText));
    return keyed;
}

MediaTypeTable buildMediaTypeTable(const std::vector<R1::INode*>& types,
                                   const QueryGeneration& generation, std::uint32_t codePage) {
    // Parsed once for the whole list.
    const Selection name(R1::DOMString(generation.nameChild));
    const Selection displayName(R1::DOMString(generation.displayNameChild));
    MediaTypeTable table;
    table.reserve(types.size());
    R1::DOMString heldName;
    R1::DOMString heldDisplayName;
    MediaTypeTable::Filler filler(table);
    for (R1::INode* mediaType : types) {
        auto [key, record] =
            keyedRecord(childText(name, *mediaType, heldName),
                        childText(displayName, *mediaType, heldDisplayName), codePage);
        filler.add(std::move(key), record);
    }
    filler.finish();
    return table;
}

std::vector<MediaTypeText> listMediaTypes(const std::vector<R1::INode*>& types,
                                          const QueryGeneration& generation) {
    const Selection name(R1::DOMString(generation.nameChild));
    const Selection displayName(R1::DOMString(generation.displayNameChild));
    std::vector<MediaTypeText> list;
    list.reserve(types.size());
    R1::DOMString held;
    for (R1::INode* mediaType : types) {
        std::string nameText(childText(name, *mediaType, held));
        list.push_back(
            {std::move(nameText), std::string(childText(displayName, *mediaType, held))});
    }
    return list;
}

} // namespace kovrin::front
