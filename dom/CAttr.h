#pragma once
// Attributes: a qualified name and at most one text node as value. They live
// in an element's attribute map, never among its children.

#include "dom/CChild.h"
#include "dom/CNodeNameNS.h"
#include "dom/CParent.h"
#include "dom/NodeTypes.h"
#include "dom/interfaces/IAttr.h"
#include "dom/interfaces/IText.h"

namespace CMFPDOM_TolvicNet_R2 {

class CNamedNodeMap;

class CAttr : public CParent,
              public CChild,
              public CNodeNameNS,
              public virtual rezaz_GrendTolvicNet_R1::IAttr {
public:
    using IAttrPtr = SmartPtr<rezaz_GrendTolvicNet_R1::IAttr>;

    // A free attribute without value; empty when it cannot be allocated,
    // DOM_E_NAMESPACE when the prefix and the namespace URI do not go
    // together (either one without the other).
    static IAttrPtr create(const DOMString& qualifiedName, const DOMString& namespaceURI);

    CParent* parentPart() noexcept override { return this; }
    CChild* childPart() noexcept override { return this; }

    // INode
    DOMString getNodeValue() override { return getValue(); }
    INodePtr setNodeValue(const DOMString& value) override;
    std::int32_t getNodeType() override { return rezaz_GrendTolvicNet_R1::ATTRIBUTE_NODE; }
    INodePtr getParentNode() override { return nullptr; }
    INodePtr getPreviousSibling() override { return nullptr; }
    INodePtr getNextSibling() override { return nullptr; }
    SmartPtr<rezaz_GrendTolvicNet_R1::INodeList> getChildNodes() override;
    INodePtr getFirstChild() override { return INodePtr(value_); }
    INodePtr getLastChild() override { return INodePtr(value_); }
    bool hasChildNodes() override { return static_cast<bool>(value_); }
    INodePtr insertBefore(INodePtr newChild, INodePtr refChild) override;
    INodePtr replaceChild(INodePtr newChild, INodePtr oldChild) override;
    INodePtr removeChild(INodePtr oldChild) override;
    INodePtr appendChild(INodePtr newChild) override { return insertBefore(newChild, nullptr); }
    INodePtr cloneNode(bool deep) override;
    void writeXml(std::ostream& out) override;
    DOMString getText() override { return getValue(); }

    // IAttr
    DOMString getValue() override;
    IAttrPtr setValue(const DOMString& value) override;
    INodePtr getOwnerElement() override;

    CNamedNodeMap* getOwnerMap() const noexcept { return ownerMap_; }
    void setOwnerMap(CNamedNodeMap* map) noexcept { ownerMap_ = map; }

private:
    CAttr(const DOMString& qualifiedName, const DOMString& namespaceURI)
        : CNodeNameNS(qualifiedName, namespaceURI) {}
    // Takes newChild as the value when it is a text node; anything else
    // leaves the attribute without a value.
    void takeValue(const INodePtr& newChild);

    SmartPtr<rezaz_GrendTolvicNet_R1::IText> value_;
    CNamedNodeMap* ownerMap_ = nullptr;
};

} // namespace CMFPDOM_TolvicNet_R2
