#include "sax/NamespaceContexts.h"

namespace CMFPDOM_TolvicNet_R2 {

void NamespaceContexts::restart() {
    bindings_.clear();
    declared_.clear();
    levels_.clear();
    push();
    declare(DOMString(), DOMString());
    // Bound by XML Namespaces itself: xml:lang and the like need no declaration.
    declare(DOMString("xml"), DOMString("http://www.w3.org/XML/1998/namespace"));
}

void NamespaceContexts::push() {
    levels_.push_back(declared_.size());
}

void NamespaceContexts::declare(const DOMString& prefix, const DOMString& uri) {
    Bindings& bindings = bindings_[prefix];
    if (!bindings.empty() && bindings.back().level == depth()) {
        bindings.back().uri = uri;
        return;
    }
    bindings.push_back({depth(), uri});
    declared_.push_back(&bindings);
}

void NamespaceContexts::pop() {
    for (std::size_t i = levels_.back(); i < declared_.size(); ++i)
        declared_[i]->pop_back();
    declared_.resize(levels_.back());
    levels_.pop_back();
}

const DOMString* NamespaceContexts::find(const DOMString& prefix) const {
    const auto found = bindings_.find(prefix);
    if (found == bindings_.end() || found->second.empty())
        return nullptr;
    return &found->second.back().uri;
}

} // namespace CMFPDOM_TolvicNet_R2
