#include "front/MediaTypeTable.h"

#include "front/ToHostCodePage.h"

#include <algorithm>
#include <cstring>

namespace kovrin::front {

namespace R1 = rezaz_GrendTolvicNet_R1;

namespace {

constexpr std::size_t kFieldText = sizeof(MediaTypeRecord::name) - 1;
static_assert(sizeof(MediaTypeRecord::displayName) - 1 == kFieldText);

// The field stays zero-filled after the text and always keeps its NUL.
void fill(char (&field)[kFieldText + 1], const std::string& text) {
    std::memcpy(field, text.data(), std::min(text.size(), kFieldText));
}

std::string childText(R1::INode& mediaType, const char* child) {
    const R1::SmartPtr<R1::INode> node = mediaType.selectSingleNode(child, nullptr);
    return node ? node->getText().str() : std::string();
}

void storeMediaType(MediaTypeTable& table, const std::string& name, const std::string& displayName,
                    std::uint32_t codePage) {
    MediaTypeRecord record{};
    std::string key = toHostCodePage(name, codePage);
    fill(record.name, key.size() <= kFieldText ? key : toHostCodePage(name, codePage, kFieldText));
    fill(record.displayName, toHostCodePage(displayName, codePage, kFieldText));
    table.insert_or_assign(std::move(key), record);
}

} // namespace

std::optional<MediaTypeTable> buildMediaTypeTable(R1::INodeList& types,
                                                  const QueryGeneration& generation,
                                                  std::uint32_t codePage) {
    MediaTypeTable table;
    for (std::int32_t i = 0; i < types.getLength(); ++i) {
        const R1::SmartPtr<R1::INode> mediaType = types.item(i);
        if (!mediaType)
            return std::nullopt;
        storeMediaType(table, childText(*mediaType, generation.nameChild),
                       childText(*mediaType, generation.displayNameChild), codePage);
    }
    return table;
}

} // namespace kovrin::front
