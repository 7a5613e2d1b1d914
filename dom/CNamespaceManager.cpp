/*
 * Keeps prefix bindings in a sorted map, one URI to a prefix, and creates the managers that
 * documents hand out.
 */
#include "dom/CNamespaceManager.h"

#include "dom/CDocument.h"

#include <new>

namespace CMFPDOM_TolvicNet_R2 {

using rezaz_GrendTolvicNet_R1::E_FAIL;
using rezaz_GrendTolvicNet_R1::S_OK;

CNamespaceManager::CNamespaceManager() : bindings_{{DOMString(), DOMString()}} {}

void CNamespaceManager::addNamespace(const DOMString& prefix, const DOMString& uri) {
    bindings_.insert_or_assign(prefix, uri);
}

void CNamespaceManager::removeNamespace(const DOMString& prefix) {
    bindings_.erase(prefix);
}

DOMString CNamespaceManager::getNamespaceURI(const DOMString& prefix) {
    DOMString uri;
    // The result needs no check: a failed lookup leaves uri untouched, so an unknown prefix gives
    // an empty string.
    lookupNamespaceURI(prefix, uri);
    return uri;
}

HRESULT CNamespaceManager::lookupNamespaceURI(const DOMString& prefix, DOMString& uri) {
    const auto found = bindings_.find(prefix);
    if (found == bindings_.end())
        return E_FAIL;
    uri = found->second;
    return S_OK;
}

HRESULT CNamespaceManager::copyNamespaces(SmartPtr<INamespaceManager> target) {
    // For a target of this class, a prefix bound in both takes this manager's URI, and the
    // target's other bindings stay.
    for (const auto& [prefix, uri] : bindings_)
        target->addNamespace(prefix, uri);
    return S_OK;
}

SmartPtr<INamespaceManager> createNamespaceManager() {
    return SmartPtr<INamespaceManager>(new (std::nothrow) CNamespaceManager, false);
}

SmartPtr<INamespaceManager> CDocument::createNamespaceManager() {
    // The qualification is needed: the bare name would find this member function, which would call
    // itself without end.
    return CMFPDOM_TolvicNet_R2::createNamespaceManager();
}

} // namespace CMFPDOM_TolvicNet_R2
