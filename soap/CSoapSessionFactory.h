#pragma once
// The SOAP session factory element "CMSoapFactory" (attribute name="soap").

#include "dom/CElement.h"
#include "dom/interfaces/IFactoryNode.h"

namespace CMSoap_TolvicNat_R2 {

class CSoapSessionFactory : public CMFPDOM_TolvicNet_R2::CElement,
                            public virtual rezaz_GrendTolvicNet_R1::IFactoryNode {
public:
    // Empty when it cannot be allocated.
    static rezaz_GrendTolvicNet_R1::SmartPtr<rezaz_GrendTolvicNet_R1::IFactoryNode> create();

    // A new CSoapSession made from configuration; the session's construction
    // error reaches the caller. The context is not used.
    IElementPtr createObject(
        CMFPDOM_TolvicNet_R2::INodePtr configuration,
        rezaz_GrendTolvicNet_R1::SmartPtr<rezaz_GrendTolvicNet_R1::ISmartPtr> context) override;

private:
    CSoapSessionFactory();
};

} // namespace CMSoap_TolvicNat_R2
