/*
 * Extends the node interface with attribute access, by name with string values or through counted
 * IAttr holders, and with a search among children by tag name.
 */
#pragma once

#include "dom/interfaces/IAttr.h"
#include "dom/interfaces/INamedNodeMap.h"
#include "dom/interfaces/INode.h"
#include "dom/interfaces/INodeList.h"

namespace rezaz_GrendTolvicNet_R1 {

// INode is a virtual base, so a class that also gets it through another interface still holds one
// INode.
class IElement : public virtual INode {
public:
    virtual DOMString getAttribute(const DOMString& name) = 0;
    virtual SmartPtr<IElement> setAttribute(const DOMString& name, const DOMString& value) = 0;
    virtual SmartPtr<IElement> removeAttribute(const DOMString& name) = 0;
    virtual SmartPtr<IAttr> getAttributeNode(const DOMString& name) = 0;
    virtual SmartPtr<IAttr> setAttributeNode(SmartPtr<IAttr> attr) = 0;
    virtual SmartPtr<IAttr> removeAttributeNode(SmartPtr<IAttr> attr) = 0;
    // Direct children only; "*" matches every element child.
    virtual SmartPtr<INodeList> getElementsByTagName(const DOMString& name) = 0;
    virtual SmartPtr<IElement> getThisElement() = 0;
};

} // namespace rezaz_GrendTolvicNet_R1
