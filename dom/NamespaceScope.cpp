#include "dom/NamespaceScope.h"

#include "dom/NamespaceDeclaration.h"

#include <utility>

namespace CMFPDOM_TolvicNet_R2 {

using rezaz_GrendTolvicNet_R1::S_OK;

NamespaceScope::NamespaceScope(SmartPtr<INamespaceManager> outer) : outer_(std::move(outer)) {}

void NamespaceScope::declare(std::ostream& out, const DOMString& prefix, const DOMString& uri) {
    DOMString bound;
    if (lookup(prefix, bound) && bound == uri)
        return;
    // A declared scope starts as a fresh manager, which binds "" to "", and
    // takes the outer bindings over it.
    if (!lookup(DOMString(), bound))
        bind(DOMString(), DOMString());
    bind(prefix, uri);
    writeNamespaceDeclaration(out, prefix, uri);
}

void NamespaceScope::leave(std::size_t mark) {
    while (undo_.size() > mark) {
        const Bindings::iterator binding = undo_.back();
        undo_.pop_back();
        binding->second.pop_back();
        if (binding->second.empty())
            declared_.erase(binding);
    }
}

bool NamespaceScope::lookup(const DOMString& prefix, DOMString& uri) const {
    const auto found = declared_.find(prefix);
    if (found != declared_.end()) {
        uri = found->second.back();
        return true;
    }
    if (!outer_) {
        // No scope handed in: the one of a fresh manager, "" bound to "".
        if (!prefix.empty())
            return false;
        uri.clear();
        return true;
    }
    return outer_->lookupNamespaceURI(prefix, uri) == S_OK;
}

void NamespaceScope::bind(const DOMString& prefix, const DOMString& uri) {
    const Bindings::iterator binding = declared_.try_emplace(prefix).first;
    binding->second.push_back(uri);
    undo_.push_back(binding);
}

} // namespace CMFPDOM_TolvicNet_R2
