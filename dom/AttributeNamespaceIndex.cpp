/*
 * Keeps two nested maps of counts, one from prefix to URI and one from URI to local name. Each
 * remove must name the same strings as an earlier add, and a pair lasts until its count is back to
 * zero.
 */
#include "dom/AttributeNamespaceIndex.h"

namespace CMFPDOM_TolvicNet_R2 {

namespace {

template <class Map> void release(Map& map, const DOMString& first, const DOMString& second) {
    const auto outer = map.find(first);
    if (outer == map.end())
        return;
    const auto inner = outer->second.find(second);
    if (inner != outer->second.end() && --inner->second == 0)
        outer->second.erase(inner);
    // No empty inner map is left behind, so memory follows the names in use.
    if (outer->second.empty())
        map.erase(outer);
}

} // namespace

void AttributeNamespaceIndex::add(const DOMString& prefix, const DOMString& uri,
                                  const DOMString& localName) {
    ++expandedNames_[uri][localName];
    if (!prefix.empty())
        ++prefixes_[prefix][uri];
}

void AttributeNamespaceIndex::remove(const DOMString& prefix, const DOMString& uri,
                                     const DOMString& localName) noexcept {
    release(expandedNames_, uri, localName);
    // For an unprefixed entry the lookup finds nothing and returns, matching add, which did not
    // count it.
    release(prefixes_, prefix, uri);
}

bool AttributeNamespaceIndex::bindsElsewhere(const DOMString& prefix, const DOMString& uri) const {
    const auto found = prefixes_.find(prefix);
    if (found == prefixes_.end())
        return false;
    const Counts& uris = found->second;
    // Two URIs mean that at least one differs. With a single one the answer is its comparison:
    // bound to u1, the prefix conflicts with u2 but not with u1.
    return uris.size() > 1 || (uris.size() == 1 && uris.begin()->first != uri);
}

bool AttributeNamespaceIndex::holds(const DOMString& uri, const DOMString& localName) const {
    const auto found = expandedNames_.find(uri);
    return found != expandedNames_.end() && found->second.count(localName) != 0;
}

} // namespace CMFPDOM_TolvicNet_R2
