#pragma once
// The namespace manager: prefixes bound to namespace URIs, in ascending byte
// order of the prefixes.

#include "dom/CRefCounter.h"
#include "dom/interfaces/INamespaceManager.h"

#include <map>

namespace CMFPDOM_TolvicNet_R2 {

using rezaz_GrendTolvicNet_R1::DOMString;
using rezaz_GrendTolvicNet_R1::HRESULT;
using rezaz_GrendTolvicNet_R1::INamespaceManager;
using rezaz_GrendTolvicNet_R1::SmartPtr;

class CNamespaceManager : public CNodeWrapper<INamespaceManager, CRefCounter> {
public:
    CNamespaceManager();

    void addNamespace(const DOMString& prefix, const DOMString& uri) override;
    void removeNamespace(const DOMString& prefix) override;
    DOMString getNamespaceURI(const DOMString& prefix) override;
    HRESULT lookupNamespaceURI(const DOMString& prefix, DOMString& uri) override;
    HRESULT copyNamespaces(SmartPtr<INamespaceManager> target) override;

private:
    std::map<DOMString, DOMString> bindings_;
};

// A new manager whose only binding is "" to ""; empty when it cannot be
// allocated.
SmartPtr<INamespaceManager> createNamespaceManager();

} // namespace CMFPDOM_TolvicNet_R2
