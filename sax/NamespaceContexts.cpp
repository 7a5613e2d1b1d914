#include "sax/NamespaceContexts.h"

namespace CMFPDOM_TolvicNet_R2 {

void NamespaceContexts::restart() {
    innermost_.clear();
    bindings_.clear();
    levels_.clear();
    depth_ = 0;
    push();
    declare({}, {});
    unprefixed_ = &*innermost_.find(DOMString());
    // Bound by XML Namespaces itself: xml:lang and the like need no declaration.
    declare("xml", "http://www.w3.org/XML/1998/namespace");
}

void NamespaceContexts::declare(std::string_view prefix, std::string_view uri) {
    if (levels_.empty() || levels_.back().depth != depth_)
        levels_.push_back({depth_, bindings_.size()});
    const auto [entry, added] = innermost_.try_emplace(DOMString(prefix), none);
    if (entry->second != none && bindings_[entry->second].level == depth_) {
        bindings_[entry->second].uri.assign(uri.data(), uri.size());
        return;
    }
    try {
        bindings_.push_back({DOMString(uri), depth_, entry->second, &*entry});
    } catch (...) {
        if (added)
            innermost_.erase(entry);
        throw;
    }
    entry->second = bindings_.size() - 1;
}

void NamespaceContexts::undeclare() noexcept {
    for (const std::size_t begin = levels_.back().begin; bindings_.size() > begin;) {
        const Binding& binding = bindings_.back();
        binding.entry->second = binding.hidden;
        bindings_.pop_back();
    }
    levels_.pop_back();
}

const DOMString* NamespaceContexts::findPrefixed(std::string_view prefix) const {
    const auto found = innermost_.find(DOMString(prefix));
    return found == innermost_.end() || found->second == none ? nullptr
                                                              : &bindings_[found->second].uri;
}

} // namespace CMFPDOM_TolvicNet_R2
