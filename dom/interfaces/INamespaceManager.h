#pragma once
// A table from prefixes to namespace URIs; a new manager binds "" to "".

#include "dom/interfaces/DOMString.h"
#include "dom/interfaces/HResult.h"
#include "dom/interfaces/SmartPtr.h"

namespace rezaz_GrendTolvicNet_R1 {

class INamespaceManager : public virtual SmartPtrRoot<INamespaceManager> {
public:
    virtual void addNamespace(const DOMString& prefix, const DOMString& uri) = 0;
    virtual void removeNamespace(const DOMString& prefix) = 0;
    // "" for an unbound prefix as for one bound to "".
    virtual DOMString getNamespaceURI(const DOMString& prefix) = 0;
    // S_OK with uri set, or E_FAIL with uri untouched.
    virtual HRESULT lookupNamespaceURI(const DOMString& prefix, DOMString& uri) = 0;
    virtual HRESULT copyNamespaces(SmartPtr<INamespaceManager> target) = 0;

protected:
    // Destroyed through its count, never through this interface.
    ~INamespaceManager() = default;
};

} // namespace rezaz_GrendTolvicNet_R1
