#pragma once

#include "dom/interfaces/INode.h"

namespace rezaz_GrendTolvicNet_R1 {

class IAttr : public virtual INode {
public:
    virtual DOMString getValue() = 0;
    // Answers this attribute, or null when its value node cannot be
    // allocated.
    virtual SmartPtr<IAttr> setValue(const DOMString& value) = 0;
    // The element whose map holds the attribute, or null.
    virtual SmartPtr<INode> getOwnerElement() = 0;
};

} // namespace rezaz_GrendTolvicNet_R1
