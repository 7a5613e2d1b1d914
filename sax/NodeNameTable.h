#pragma once
// The names one load has given its elements and attributes, so that every
// node of one name shares one record. A table lives as long as its load:
// trees made by different loads, and so by different threads, share
// nothing but what each holds itself.

#include "dom/NodeName.h"
#include "sax/SameBytes.h"

#include <array>
#include <cstddef>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <utility>

namespace CMFPDOM_TolvicNet_R2 {

class NodeNameTable {
public:
    // The record of qualifiedName in namespaceURI, made on first need; a
    // prefix without a namespace URI throws DOM_E_NAMESPACE.
    const NodeNameRef& find(std::string_view qualifiedName, std::string_view namespaceURI) {
        Set& set = recent_[setOf(qualifiedName)];
        if (matches(set[0], qualifiedName, namespaceURI))
            return set[0]->second;
        return findFurther(qualifiedName, namespaceURI, set);
    }

private:
    using Entry = std::pair<const DOMString, NodeNameRef>;
    // The two entries found last among the names of one set, the later
    // first: only that one is compared inline.
    using Set = std::array<const Entry*, 2>;
    using Sets = std::array<Set, 16>;

    static bool matches(const Entry* entry, std::string_view qualifiedName,
                        std::string_view namespaceURI) noexcept {
        return entry && sameBytes(entry->first, qualifiedName) &&
               sameBytes(entry->second->namespaceURI(), namespaceURI);
    }
    // Spreads the few names of a reply over the sets with no more than the
    // size and two bytes, which a name's hash would read in full.
    static std::size_t setOf(std::string_view name) noexcept {
        if (name.empty())
            return 0;
        const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(name[i]); };
        return (name.size() * 5 + byte(0) * 3 + byte(name.size() - 1)) % std::tuple_size_v<Sets>;
    }
    // The set's other entry, or the map's, which then goes first in the set.
    const NodeNameRef& findFurther(std::string_view qualifiedName, std::string_view namespaceURI,
                                   Set& set);

    // By qualified name as written. A name met again in another namespace
    // takes the entry over: that is rare, and costs one record.
    std::unordered_map<DOMString, NodeNameRef> names_;
    // The entries found last, compared before the name is hashed: a reply
    // names its nodes with a handful of names, over and over. The map's
    // entries never move, whatever it rehashes.
    Sets recent_{};
};

} // namespace CMFPDOM_TolvicNet_R2
