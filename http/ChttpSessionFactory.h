#pragma once
// The element "HttpSessionFactory" that makes HTTP sessions.

#include "dom/CElement.h"
#include "http/interfaces/IhttpSessionFactory.h"

namespace CMHTTP_TolvicNet {

class ChttpSessionFactory : public CMFPDOM_TolvicNet_R2::CElement,
                            public virtual IhttpSessionFactory {
public:
    // Empty when it cannot be allocated.
    static rezaz_GrendTolvicNet_R1::SmartPtr<IhttpSessionFactory> create();

    // A new session from the httpParam element configuration; its
    // construction's SessionConstructionError reaches the caller.
    rezaz_GrendTolvicNet_R1::SmartPtr<rezaz_GrendTolvicNet_R1::IElement> createObject(
        rezaz_GrendTolvicNet_R1::SmartPtr<rezaz_GrendTolvicNet_R1::INode> configuration,
        rezaz_GrendTolvicNet_R1::SmartPtr<rezaz_GrendTolvicNet_R1::ISmartPtr> context) override;

private:
    ChttpSessionFactory();
};

} // namespace CMHTTP_TolvicNet
