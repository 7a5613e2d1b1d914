/*
 * Works as an undo stack. innermost_ gives the index of a prefix's current binding, and each
 * binding keeps the index it hides, so closing a level puts the outer one back. restart must come
 * before the other calls: it opens the bottom level and sets the entry that find uses for
 * unprefixed names.
 */
#include "sax/NamespaceContexts.h"

namespace CMFPDOM_TolvicNet_R2 {

void NamespaceContexts::restart() {
    innermost_.clear();
    bindings_.clear();
    levels_.clear();
    push();
    declare(DOMString(), DOMString());
    unprefixed_ = &*innermost_.find(DOMString());
    // Bound by XML Namespaces itself: xml:lang and the like need no declaration.
    declare(DOMString("xml"), DOMString("http://www.w3.org/XML/1998/namespace"));
}

void NamespaceContexts::push() {
    levels_.push_back(bindings_.size());
}

void NamespaceContexts::declare(const DOMString& prefix, const DOMString& uri) {
    const auto [entry, added] = innermost_.try_emplace(prefix, none);
    if (entry->second != none && bindings_[entry->second].level == depth()) {
        bindings_[entry->second].uri = uri;
        return;
    }
    try {
        bindings_.push_back({uri, depth(), entry->second, &*entry});
    } catch (...) {
        if (added)
            innermost_.erase(entry);
        throw;
    }
    entry->second = bindings_.size() - 1;
}

void NamespaceContexts::pop() {
    // Undone newest first. If p is bound at index 2 on level 2 and at index 3 on level 3, the
    // first pop returns p to 2 and the second to none.
    for (const std::size_t begin = levels_.back(); bindings_.size() > begin;) {
        const Binding& binding = bindings_.back();
        binding.entry->second = binding.hidden;
        bindings_.pop_back();
    }
    levels_.pop_back();
}

// The pointer leads into bindings_, so a later declare, which may move the array, or a pop can
// leave it dangling.
const DOMString* NamespaceContexts::find(const DOMString& prefix) const {
    if (prefix.empty())
        return &bindings_[unprefixed_->second].uri;
    const auto found = innermost_.find(prefix);
    return found == innermost_.end() || found->second == none ? nullptr
                                                              : &bindings_[found->second].uri;
}

} // namespace CMFPDOM_TolvicNet_R2
