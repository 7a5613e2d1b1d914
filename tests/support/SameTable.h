#pragma once
// Whether two record tables hold the same keys and the same 80 bytes under
// each: the tables are hashed, so two equal ones need not list their
// records in the same order.

#include "front/MediaTypeTable.h"

#include <cstring>

namespace kovrin::test {

inline bool sameTable(const front::MediaTypeTable& a, const front::MediaTypeTable& b) {
    if (a.size() != b.size())
        return false;
    for (const auto& [key, record] : a) {
        const auto found = b.find(key);
        if (found == b.end() || std::memcmp(&record, &found->second, sizeof record) != 0)
            return false;
    }
    return true;
}

} // namespace kovrin::test
