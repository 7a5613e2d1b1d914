#pragma once
// The names of an attribute map's entries, counted, so that the namespace
// checks of a prefixed attribute look up its prefix and its expanded name
// rather than walking every entry of the map.

#include "dom/interfaces/DOMString.h"

#include <cstddef>
#include <unordered_map>

namespace CMFPDOM_TolvicNet_R2 {

using rezaz_GrendTolvicNet_R1::DOMString;

class AttributeNamespaceIndex {
public:
    // Leaves the counts incomplete when it throws: the index is then dropped.
    void add(const DOMString& prefix, const DOMString& uri, const DOMString& localName);
    void remove(const DOMString& prefix, const DOMString& uri, const DOMString& localName) noexcept;
    // Whether an entry has this (non-empty) prefix with another URI.
    bool bindsElsewhere(const DOMString& prefix, const DOMString& uri) const;
    // Whether an entry has this URI and local name.
    bool holds(const DOMString& uri, const DOMString& localName) const;

private:
    using Counts = std::unordered_map<DOMString, std::size_t>;
    // Keyed by the first string, then the second: looking a pair up copies
    // neither.
    using PairCounts = std::unordered_map<DOMString, Counts>;

    // Each prefix's URIs. Unprefixed entries are left out: an empty prefix
    // is never checked.
    PairCounts prefixes_;
    // Every entry's URI and local name.
    PairCounts expandedNames_;
};

} // namespace CMFPDOM_TolvicNet_R2
