#include "MediaList.h"

#include <boost/property_tree/json_parser.hpp>
#include <boost/property_tree/ptree.hpp>

#include <stdexcept>

namespace kovrin::simulator {

const std::vector<MediaType>& defaultMediaList() {
    static const std::vector<MediaType> list = {
        {"stationery", "\xE6\x99\xAE\xE9\x80\x9A\xE7\xB4\x99"},                    // 普通紙
        {"stationery-lightweight", "\xE8\x96\x84\xE7\xB4\x99"},                    // 薄紙
        {"stationery-heavyweight", "\xE5\x8E\x9A\xE7\xB4\x99"},                    // 厚紙
        {"stationery-recycled", "\xE5\x86\x8D\xE7\x94\x9F\xE7\xB4\x99"},           // 再生紙
        {"stationery-coated", "\xE3\x82\xB3\xE3\x83\xBC\xE3\x83\x88\xE7\xB4\x99"}, // コート紙
        {"stationery-letterhead", "\xE3\x83\xAC\xE3\x82\xBF\xE3\x83\xBC\xE3\x83\x98\xE3\x83\x83\xE3"
                                  "\x83\x89"}, // レターヘッド
        {"stationery-preprinted",
         "\xE5\x8D\xB0\xE5\x88\xB7\xE6\xB8\x88\xE3\x81\xBF\xE7\xB4\x99"}, // 印刷済み紙
        {"stationery-prepunched", "\xE7\xA9\xB4\xE3\x81\x82\xE3\x81\x8D\xE7\xB4\x99"}, // 穴あき紙
        {"stationery-colored", "\xE5\xBD\xA9\xE8\x89\xB2\xE7\xBA\xB8"},                // 彩色纸
        {"transparency", "\xE6\x8A\x95\xE5\xBD\xB1\xE8\x83\xB6\xE7\x89\x87"}, // 投影胶片
        {"envelope", "\xE4\xBF\xA1\xE5\xB0\x81"},                             // 信封
        {"labels", "\xE6\xA0\x87\xE7\xAD\xBE\xE7\xBA\xB8"},                   // 标签纸
        {"cardstock", "\xE5\x8D\xA1\xE7\x89\x87\xE7\xBA\xB8"},                // 卡片纸
        {"photographic", "\xE7\x85\xA7\xE7\x89\x87\xE7\xBA\xB8"},             // 照片纸
        {"photographic-glossy", "Papier photo brillant"},
        {"photographic-matte", "Papier photo mat \xC3\xA9pais"}, // épais
        {"photographic-semi-gloss", "Papel fotogr\xC3\xA1"
                                    "fico satinado"}, // fotográfico
        {"bond", "B\xC3\xBC"
                 "ttenpapier"},                             // Büttenpapier
        {"tab-stock", "Intercalaires \xC3\xA0 onglets"},    // à
        {"multi-part-form", "Formul\xC3\xA1rio multivias"}, // Formulário
        // Named as vendors name them, as no list of well-known names does.
        {"A4", "A4 Plain"},
        {"Plain", "Normalpapier"},
        {"Recycled", "Papier recycl\xC3\xA9"},     // é
        {"Thick 2", "\xE5\x8E\x9A\xE7\xB4\x99 2"}, // 厚紙
    };
    return list;
}

std::vector<MediaType> loadMediaList(const std::string& path) {
    namespace pt = boost::property_tree;
    pt::ptree tree;
    try {
        pt::read_json(path, tree);
    } catch (const pt::json_parser_error& e) {
        // The parser's message already carries the file name and line, so it is passed on
        // unchanged.
        throw std::runtime_error(e.what());
    }
    std::vector<MediaType> list;
    // A property tree holds array elements as children with empty keys. A named key therefore
    // means the file holds an object, not an array, and is refused; an empty array gives an empty
    // list.
    for (const auto& [key, entry] : tree) {
        const auto name = entry.get_optional<std::string>("name");
        if (!key.empty() || !name)
            throw std::runtime_error(path + ": not an array of objects with a \"name\"");
        // A missing displayName becomes an empty string, while a missing name is an error.
        list.push_back({*name, entry.get<std::string>("displayName", "")});
    }
    return list;
}

std::vector<MediaType> generatedMediaList(std::size_t count) {
    std::vector<MediaType> list;
    list.reserve(count);
    // Numbering starts at 1: a count of 2 gives "media-1" and "media-2", and 0 gives an empty
    // list.
    for (std::size_t i = 1; i <= count; ++i) {
        const std::string n = std::to_string(i);
        list.push_back({"media-" + n, "\xE7\x94\xA8\xE7\xB4\x99 " + n + " \xC3\xA9"}); // 用紙 n é
    }
    return list;
}

} // namespace kovrin::simulator
