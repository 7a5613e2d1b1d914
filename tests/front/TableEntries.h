#pragma once
// A record table written out as plain strings, for comparison.

#include "front/MediaTypeTable.h"
#include "kovrin/kovrin.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

namespace kovrin::test::front {

struct Entry {
    std::string key;
    std::string name;
    std::string displayName;

    bool operator==(const Entry& o) const {
        return std::tie(key, name, displayName) == std::tie(o.key, o.name, o.displayName);
    }
};

inline std::ostream& operator<<(std::ostream& os, const Entry& e) {
    return os << "{" << testing::PrintToString(e.key) << ", " << testing::PrintToString(e.name)
              << ", " << testing::PrintToString(e.displayName) << "}";
}

// The text of a field; a failure when the field has no NUL or a byte after
// its NUL is not 0.
inline std::string fieldText(const char (&field)[40]) {
    const char* end = std::find(field, field + 40, '\0');
    EXPECT_NE(end, field + 40) << "field without its NUL";
    EXPECT_TRUE(std::all_of(end, field + 40, [](char c) { return c == 0; }))
        << "field not zero-filled";
    return std::string(field, end);
}

inline Entry entryOf(const std::string& key, const MediaTypeRecord& record) {
    return {key, fieldText(record.name), fieldText(record.displayName)};
}

// In the order of their keys: the table itself keeps none.
inline std::vector<Entry> entries(const kovrin::front::MediaTypeTable& table) {
    std::vector<Entry> out;
    for (const auto& [key, record] : table)
        out.push_back(entryOf(key, record));
    std::sort(out.begin(), out.end(), [](const Entry& a, const Entry& b) { return a.key < b.key; });
    return out;
}

} // namespace kovrin::test::front
