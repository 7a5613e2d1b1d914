#pragma once
// The namespace scope of the element writer while it walks a tree: the
// declarations made on the open elements, layered over the scope the writer
// was handed. It answers what declareNamespace would over a chain of copied
// managers, but a declaration costs one binding instead of a copy of every
// binding in force, so deep trees that declare on every level stay linear.

#include "dom/interfaces/INamespaceManager.h"

#include <cstddef>
#include <map>
#include <ostream>
#include <vector>

namespace CMFPDOM_TolvicNet_R2 {

using rezaz_GrendTolvicNet_R1::DOMString;
using rezaz_GrendTolvicNet_R1::INamespaceManager;
using rezaz_GrendTolvicNet_R1::SmartPtr;

class NamespaceScope {
public:
    // An empty outer scope stands for a fresh one, which binds "" to "".
    explicit NamespaceScope(SmartPtr<INamespaceManager> outer);

    // Writes a declaration unless prefix is bound to uri already; the new
    // binding lasts until a leave() with a mark taken before it.
    void declare(std::ostream& out, const DOMString& prefix, const DOMString& uri);

    // The point to go back to when the element now being opened closes.
    std::size_t mark() const { return undo_.size(); }
    void leave(std::size_t mark);

private:
    using Bindings = std::map<DOMString, std::vector<DOMString>>;

    bool lookup(const DOMString& prefix, DOMString& uri) const;
    void bind(const DOMString& prefix, const DOMString& uri);

    SmartPtr<INamespaceManager> outer_;
    // Per prefix, the URIs declared on the open elements, innermost last.
    Bindings declared_;
    std::vector<Bindings::iterator> undo_;
};

} // namespace CMFPDOM_TolvicNet_R2
