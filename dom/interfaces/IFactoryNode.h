#pragma once
// An element that builds service objects (sessions) from a configuration
// element.

#include "dom/interfaces/IElement.h"

namespace rezaz_GrendTolvicNet_R1 {

class IFactoryNode : public virtual IElement {
public:
    // A new product whose only reference the caller holds. The configuration
    // is taken as a node (null when it is not one); the context is unused.
    // Exceptions of the product's construction reach the caller; an
    // allocation failure answers an empty holder.
    virtual SmartPtr<IElement> createObject(SmartPtr<INode> configuration,
                                            SmartPtr<ISmartPtr> context) = 0;
};

} // namespace rezaz_GrendTolvicNet_R1
