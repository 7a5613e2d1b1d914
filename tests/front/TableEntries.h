#pragma once
// A record table written out as plain strings, for comparison.

#include "kovrin/kovrin.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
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

inline std::vector<Entry> entries(const std::map<std::string, MediaTypeRecord>& table) {
    std::vector<Entry> out;
    for (const auto& [key, record] : table)
        out.push_back(entryOf(key, record));
    return out;
}

} // namespace kovrin::test::front
