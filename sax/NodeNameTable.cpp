#include "sax/NodeNameTable.h"

#include <utility>

namespace CMFPDOM_TolvicNet_R2 {

namespace {

// Compares the sizes first, which DOMString's own comparison does last.
inline bool same(const DOMString& a, const DOMString& b) noexcept {
    return a.size() == b.size() && std::string_view(a) == std::string_view(b);
}

} // namespace

const NodeNameRef& NodeNameTable::find(const DOMString& qualifiedName,
                                       const DOMString& namespaceURI) {
    for (const Entry* entry : recent_)
        if (entry && same(entry->first, qualifiedName) &&
            same(entry->second->namespaceURI(), namespaceURI))
            return entry->second;
    auto found = names_.find(qualifiedName);
    if (found == names_.end())
        found = names_.emplace(qualifiedName, NodeName::parse(qualifiedName, namespaceURI)).first;
    else if (!same(found->second->namespaceURI(), namespaceURI))
        found->second = NodeName::parse(qualifiedName, namespaceURI);
    recent_[nextRecent_++ % recent_.size()] = &*found;
    return found->second;
}

} // namespace CMFPDOM_TolvicNet_R2
