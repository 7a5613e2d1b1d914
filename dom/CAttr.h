#pragma once
// Attributes: a qualified name and at most one text node as value. They live
// in an element's attribute map, never among its children. The value node is
// the one entry of the attribute's own child list, so it has one parent like
// every other node: taking it elsewhere takes it out of the attribute.

#include "dom/CChild.h"
#include "dom/CNodeNameNS.h"
#include "dom/CParent.h"
#include "dom/NodeTypes.h"
#include "dom/interfaces/IAttr.h"

#include <utility>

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
    // The same from a name record, whose prefix has been checked already.
    static SmartPtr<CAttr> create(NodeNameRef name);

    CParent* parentPart() noexcept override { return this; }
    // An attribute answers no parent, whatever it is attached to, so walks up
    // from its value node end at it.
    CChild* childPart() noexcept override { return nullptr; }
    CRefCounter& counter() noexcept override { return *this; }

    // INode
    DOMString getNodeValue() override { return getValue(); }
    INodePtr setNodeValue(const DOMString& value) override;
    std::int32_t getNodeType() override { return rezaz_GrendTolvicNet_R1::ATTRIBUTE_NODE; }
    INodePtr getParentNode() override { return nullptr; }
    INodePtr getPreviousSibling() override { return nullptr; }
    INodePtr getNextSibling() override { return nullptr; }
    INodePtr insertBefore(INodePtr newChild, INodePtr refChild) override;
    INodePtr replaceChild(INodePtr newChild, INodePtr oldChild) override;
    INodePtr removeChild(INodePtr oldChild) override;
    INodePtr appendChild(INodePtr newChild) override { return insertBefore(newChild, nullptr); }
    INodePtr cloneNode(bool deep) override;
    void writeXml(std::ostream& out) override;
    DOMString getText() override { return getValue(); }
    // Tells the owner map, which indexes its entries by prefix.
    void setPrefix(const DOMString& prefix) override;

    // IAttr
    DOMString getValue() override;
    IAttrPtr setValue(const DOMString& value) override;
    INodePtr getOwnerElement() override;

    CNamedNodeMap* getOwnerMap() const noexcept { return ownerMap_; }
    void setOwnerMap(CNamedNodeMap* map) noexcept { ownerMap_ = map; }

private:
    CAttr(const DOMString& qualifiedName, const DOMString& namespaceURI)
        : CNodeNameNS(qualifiedName, namespaceURI) {}
    explicit CAttr(NodeNameRef name) noexcept : CNodeNameNS(std::move(name)) {}
    // Throws DOM_E_NAMESPACE for a namespace URI without a prefix.
    static void checkPrefixed(const CAttr& attr);
    // Takes newChild as the value when it is a text node, out of wherever it
    // was; anything else leaves the attribute without a value.
    void takeValue(const INodePtr& newChild);

    CNamedNodeMap* ownerMap_ = nullptr;
};

} // namespace CMFPDOM_TolvicNet_R2
