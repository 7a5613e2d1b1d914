#include "dom/NamespaceDeclaration.h"

#include "dom/CNamespaceManager.h"
#include "dom/XmlText.h"

#include <new>

namespace CMFPDOM_TolvicNet_R2 {

using rezaz_GrendTolvicNet_R1::S_OK;

void writeNamespaceDeclaration(std::ostream& out, const DOMString& prefix, const DOMString& uri) {
    out << " xmlns";
    if (!prefix.empty()) {
        out << ':';
        writeName(out, prefix);
    }
    out << "='";
    escapeAttributeValue(out, DOMString(uri.c_str()));
    out << '\'';
}

SmartPtr<INamespaceManager> declareNamespace(std::ostream& out, SmartPtr<INamespaceManager> scope,
                                             const DOMString& prefix, const DOMString& uri) {
    DOMString bound;
    if (scope->lookupNamespaceURI(prefix, bound) == S_OK && bound == uri)
        return scope;
    SmartPtr<INamespaceManager> declared = createNamespaceManager();
    if (!declared)
        throw std::bad_alloc();
    scope->copyNamespaces(declared);
    declared->addNamespace(prefix, uri);
    writeNamespaceDeclaration(out, prefix, uri);
    return declared;
}

} // namespace CMFPDOM_TolvicNet_R2
