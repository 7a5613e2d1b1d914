#pragma once
// Elements: children, a parent, a qualified name and an attribute map made
// on first need. The SOAP and HTTP service objects derive from this class.

#include "dom/CChild.h"
#include "dom/CNamedNodeMap.h"
#include "dom/CNodeNameNS.h"
#include "dom/CParent.h"
#include "dom/NodeTypes.h"
#include "dom/interfaces/IElement.h"
#include "dom/interfaces/INamespaceManager.h"

#include <utility>

namespace CMFPDOM_TolvicNet_R2 {

class CElement : public CParent,
                 public CChild,
                 public CNodeNameNS<rezaz_GrendTolvicNet_R1::IElement> {
public:
    using IElementPtr = SmartPtr<rezaz_GrendTolvicNet_R1::IElement>;
    using IAttrPtr = SmartPtr<rezaz_GrendTolvicNet_R1::IAttr>;

    // A detached element without attributes; empty when it cannot be
    // allocated, DOM_E_NAMESPACE for a prefix without a namespace URI.
    static IElementPtr create(const DOMString& qualifiedName, const DOMString& namespaceURI);
    // A detached element of a name already checked; empty when it cannot
    // be allocated.
    static SmartPtr<CElement> create(NodeNameRef name);

    CChild* childPart() noexcept override { return this; }

    // INode
    DOMString getNodeValue() override { return {}; }
    INodePtr setNodeValue(const DOMString& value) override;
    std::int32_t getNodeType() override { return rezaz_GrendTolvicNet_R1::ELEMENT_NODE; }
    INodePtr getParentNode() override { return getParent(); }
    INodePtr getPreviousSibling() override { return previousSibling(); }
    INodePtr getNextSibling() override { return nextSibling(); }
    SmartPtr<rezaz_GrendTolvicNet_R1::INamedNodeMap> getAttributes() override;
    // The copy has the same qualified name in no namespace, and no attributes.
    INodePtr cloneNode(bool deep) override;
    void writeXml(std::ostream& out) override;

    // IElement
    DOMString getAttribute(const DOMString& name) override;
    IElementPtr setAttribute(const DOMString& name, const DOMString& value) override;
    IElementPtr removeAttribute(const DOMString& name) override;
    IAttrPtr getAttributeNode(const DOMString& name) override;
    IAttrPtr setAttributeNode(IAttrPtr attr) override;
    IAttrPtr removeAttributeNode(IAttrPtr attr) override;
    SmartPtr<rezaz_GrendTolvicNet_R1::INodeList>
    getElementsByTagName(const DOMString& name) override;
    IElementPtr getThisElement() override { return IElementPtr(this); }

    // Writes the element within the namespace scope in force around it.
    virtual void writeElement(std::ostream& out,
                              SmartPtr<rezaz_GrendTolvicNet_R1::INamespaceManager> scope);
    // The element's own interface pointer, uncounted.
    virtual IElement* getElement() noexcept { return this; }

    // The attribute map, or null while the element has none.
    CNamedNodeMap* attributeMap() const noexcept {
        return attributes_ & kLoneAttribute ? nullptr
                                            : reinterpret_cast<CNamedNodeMap*>(attributes_);
    }
    // Calls f(CAttr&) for every attribute in map order.
    template <class F> void forEachAttribute(F f) const {
        if (CAttr* lone = loneAttribute())
            f(*lone);
        else if (const CNamedNodeMap* map = attributeMap())
            map->forEachAttribute(f);
    }
    // The map, made when absent; null only when it cannot be allocated.
    CNamedNodeMap* ensureMap();

protected:
    CElement(const DOMString& qualifiedName, const DOMString& namespaceURI);
    explicit CElement(NodeNameRef name) noexcept
        : CChild(ChildKind::Element), CNodeNameNS(std::move(name)) {}
    ~CElement() override;

private:
    static SmartPtr<CElement> make(const DOMString& qualifiedName, const DOMString& namespaceURI);

    CAttr* loneAttribute() const noexcept {
        return attributes_ & kLoneAttribute
                   ? reinterpret_cast<CAttr*>(attributes_ & ~kLoneAttribute)
                   : nullptr;
    }
    // Takes the lone attribute out, with the reference the element held.
    SmartPtr<CAttr> takeLoneAttribute() noexcept;

    // The attribute map (counted); or, until a map is needed, the one
    // unprefixed attribute the element has (counted, kLoneAttribute set);
    // or 0. Nearly every element of a reply has one attribute or none,
    // and its map took nearly as much memory as the element itself.
    static constexpr std::uintptr_t kLoneAttribute = 1;
    std::uintptr_t attributes_ = 0;
};

} // namespace CMFPDOM_TolvicNet_R2
