/*
 * Writes xmlns attributes and tracks which bindings are in force. A binding already in scope
 * writes nothing and hands the same scope back; a new one is written out and returned in an
 * extended copy.
 */
#include "dom/NamespaceDeclaration.h"

#include "dom/CNamespaceManager.h"
#include "dom/XmlText.h"

#include <new>

namespace CMFPDOM_TolvicNet_R2 {

using rezaz_GrendTolvicNet_R1::S_OK;

namespace {

// A new manager binding "" to "" only.
SmartPtr<INamespaceManager> freshScope() {
    SmartPtr<INamespaceManager> scope = createNamespaceManager();
    if (!scope)
        throw std::bad_alloc();
    return scope;
}

} // namespace

void writeNamespaceDeclaration(std::ostream& out, const DOMString& prefix, const DOMString& uri) {
    out << " xmlns";
    // Prefix "p" with URI "u" gives xmlns:p='u'; an empty prefix gives xmlns='u'.
    if (!prefix.empty()) {
        out << ':';
        writeName(out, prefix);
    }
    out << "='";
    // Passing through c_str ends the URI at its first zero byte.
    escapeNamespaceUri(out, DOMString(uri.c_str()));
    out << '\'';
}

SmartPtr<INamespaceManager> declareNamespace(std::ostream& out, SmartPtr<INamespaceManager> scope,
                                             const DOMString& prefix, const DOMString& uri) {
    if (!scope)
        scope = freshScope();
    DOMString bound;
    if (scope->lookupNamespaceURI(prefix, bound) == S_OK && bound == uri)
        return scope;
    SmartPtr<INamespaceManager> declared = freshScope();
    // The binding goes into a copy, so the caller's scope still holds for what follows the
    // element.
    scope->copyNamespaces(declared);
    declared->addNamespace(prefix, uri);
    writeNamespaceDeclaration(out, prefix, uri);
    return declared;
}

} // namespace CMFPDOM_TolvicNet_R2
