#pragma once
// Attributes: a qualified name and at most one text node as value. They live
// in an element's attribute map, never among its children. The value node is
// the one entry of the attribute's own child list, so it has one parent like
// every other node: taking it elsewhere takes it out of the attribute.
//
// An attribute a load makes keeps its value in its own block instead, and
// makes the value node only when something asks for the attribute's
// children: nearly every attribute is only ever read for its value, and a
// node for it cost as much memory as the attribute itself.

#include "dom/CChild.h"
#include "dom/CNodeNameNS.h"
#include "dom/CParent.h"
#include "dom/NodeTypes.h"
#include "dom/interfaces/IAttr.h"

#include <cstdint>
#include <string_view>
#include <utility>

namespace CMFPDOM_TolvicNet_R2 {

class CElement;
class CNamedNodeMap;

class CAttr : public CParent, public CChild, public CNodeNameNS<rezaz_GrendTolvicNet_R1::IAttr> {
public:
    using IAttrPtr = SmartPtr<rezaz_GrendTolvicNet_R1::IAttr>;

    // A free attribute without value; empty when it cannot be allocated,
    // DOM_E_NAMESPACE when the prefix and the namespace URI do not go
    // together (either one without the other).
    static IAttrPtr create(const DOMString& qualifiedName, const DOMString& namespaceURI);
    // The same from a name record, whose prefix has been checked already,
    // with its value: the whole string, zero bytes included.
    static SmartPtr<CAttr> create(NodeNameRef name, std::string_view value);

    // An attribute answers no parent, whatever it is attached to, so walks up
    // from its value node end at it.
    CChild* childPart() noexcept override { return nullptr; }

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
    INodePtr getFirstChild() override;
    INodePtr getLastChild() override;
    bool hasChildNodes() override { return pending() || CParent::hasChildNodes(); }
    SmartPtr<rezaz_GrendTolvicNet_R1::INodeList> getChildNodes() override;
    INodePtr cloneNode(bool deep) override;
    void writeXml(std::ostream& out) override;
    DOMString getText() override { return getValue(); }
    // Tells the owner map, which indexes its entries by prefix.
    void setPrefix(const DOMString& prefix) override;

    // IAttr
    DOMString getValue() override;
    IAttrPtr setValue(const DOMString& value) override;
    INodePtr getOwnerElement() override;

    // The map that holds the attribute; null when it has none, or belongs
    // to an element that holds it without a map.
    CNamedNodeMap* getOwnerMap() const noexcept {
        return owner_ & kOwnerIsElement ? nullptr : reinterpret_cast<CNamedNodeMap*>(owner_);
    }
    void setOwnerMap(CNamedNodeMap* map) noexcept {
        owner_ = reinterpret_cast<std::uintptr_t>(map);
    }
    // The element holds the attribute itself, without a map.
    void setOwnerElement(CElement* element) noexcept {
        owner_ = reinterpret_cast<std::uintptr_t>(element) | kOwnerIsElement;
    }
    bool hasOwner() const noexcept { return owner_ != 0; }
    // Makes the value node of a value kept in the block; false when it
    // cannot be allocated, which leaves the value where it was.
    bool makeValueNode() noexcept;

private:
    CAttr(const DOMString& qualifiedName, const DOMString& namespaceURI)
        : CChild(ChildKind::Attribute), CNodeNameNS(qualifiedName, namespaceURI) {
        spare_ = kNoneKept;
    }
    CAttr(NodeNameRef name, std::string_view value) noexcept;
    // Throws DOM_E_NAMESPACE for a namespace URI without a prefix.
    static void checkPrefixed(const CAttr& attr);
    // Takes newChild as the value when it is a text node, out of wherever it
    // was; anything else leaves the attribute without a value.
    void takeValue(const INodePtr& newChild);

    // The value kept in the block; it stops counting once the attribute has
    // a value node or a new value.
    std::string_view pendingValue() const noexcept {
        return {reinterpret_cast<const char*>(this + 1), spare_};
    }
    // Leaves the attribute as it was when it throws.
    void makeValueNodeOrThrow();

    // The owner map, or the owner element with kOwnerIsElement set: both
    // are node blocks, whose alignment leaves the low bit free.
    static constexpr std::uintptr_t kOwnerIsElement = 1;
    std::uintptr_t owner_ = 0;
    // The node's spare word holds the length of the value kept in the
    // block, or kNoneKept.
    static constexpr std::uint32_t kNoneKept = UINT32_MAX;
    bool pending() const noexcept { return spare_ != kNoneKept; }
};

} // namespace CMFPDOM_TolvicNet_R2
