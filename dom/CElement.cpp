#include "dom/CElement.h"

#include "dom/CAttr.h"
#include "dom/CNodeList.h"
#include "dom/ChildParts.h"
#include "dom/ExactType.h"
#include "dom/interfaces/DOMException.h"

#include <new>
#include <utility>
#include <vector>

namespace CMFPDOM_TolvicNet_R2 {

namespace hr = rezaz_GrendTolvicNet_R1;
using hr::DOMString;
using hr::INode;
using hr::SmartPtr;

CElement::IElementPtr CElement::create(const DOMString& qualifiedName,
                                       const DOMString& namespaceURI) {
    return make(qualifiedName, namespaceURI);
}

SmartPtr<CElement> CElement::create(NodeNameRef name) {
    return hr::adopt(new (std::nothrow) CElement(std::move(name)));
}

SmartPtr<CElement> CElement::make(const DOMString& qualifiedName, const DOMString& namespaceURI) {
    return hr::adopt(new (std::nothrow) CElement(qualifiedName, namespaceURI));
}

CElement::CElement(const DOMString& qualifiedName, const DOMString& namespaceURI)
    : CChild(ChildKind::Element), CNodeNameNS(qualifiedName, namespaceURI) {}

CElement::~CElement() {
    if (loneAttribute()) {
        takeLoneAttribute();
    } else if (CNamedNodeMap* map = attributeMap()) {
        map->clearOwner();
        map->release();
    }
}

SmartPtr<CAttr> CElement::takeLoneAttribute() noexcept {
    SmartPtr<CAttr> attr = hr::adopt(loneAttribute());
    attributes_ = 0;
    if (attr)
        attr->setOwnerMap(nullptr);
    return attr;
}

INodePtr CElement::setNodeValue(const DOMString&) {
    throw hr::DOMException<hr::DOM_E_NO_MODIFICATION_ALLOWED>();
}

CNamedNodeMap* CElement::ensureMap() {
    if (CNamedNodeMap* map = attributeMap())
        return map;
    SmartPtr<CNamedNodeMap> map = CNamedNodeMap::create(this);
    if (!map)
        return nullptr;
    // The map's first entry lies inside it, and an unprefixed attribute
    // needs no namespace check, so taking the lone one over cannot fail.
    if (const SmartPtr<CAttr> lone = takeLoneAttribute())
        map->setNamedItem(INodePtr(lone));
    attributes_ = reinterpret_cast<std::uintptr_t>(map.detach());
    return attributeMap();
}

SmartPtr<hr::INamedNodeMap> CElement::getAttributes() {
    return SmartPtr<hr::INamedNodeMap>(ensureMap());
}

// A deep copy is whole or null: a node that cannot be allocated leaves no
// copy at all, never one with a subtree silently missing (a session's
// configuration copied without its ssl group would go out unencrypted).
INodePtr CElement::cloneNode(bool deep) {
    const SmartPtr<CElement> copy = make(getNodeName(), DOMString());
    if (!deep || !copy)
        return INodePtr(copy);
    // Element children are copied by this loop rather than by their own
    // cloneNode, so a deep tree never becomes a deep recursion.
    std::vector<std::pair<CParent*, CElement*>> pending{{this, copy.get()}};
    while (!pending.empty()) {
        const auto [source, target] = pending.back();
        pending.pop_back();
        for (const ChildEntry& entry : source->getChildList()) {
            CParent* element = entry.node()->getNodeType() == hr::ELEMENT_NODE
                                   ? entry.link()->parentPart()
                                   : nullptr;
            if (!element) {
                const INodePtr child = entry.node()->cloneNode(true);
                if (!child)
                    return nullptr;
                target->appendChild(child);
                continue;
            }
            const SmartPtr<CElement> child = make(entry.node()->getNodeName(), DOMString());
            if (!child)
                return nullptr;
            target->appendChild(child);
            if (element->hasChildNodes())
                pending.emplace_back(element, child.get());
        }
    }
    return INodePtr(copy);
}

DOMString CElement::getAttribute(const DOMString& name) {
    const IAttrPtr attr = getAttributeNode(name);
    return attr ? attr->getNodeValue() : DOMString();
}

CElement::IElementPtr CElement::setAttribute(const DOMString& name, const DOMString& value) {
    CNamedNodeMap* map = ensureMap();
    const IAttrPtr attr = CAttr::create(name, DOMString());
    if (map && attr) {
        attr->setValue(value);
        map->setNamedItem(attr);
    }
    return IElementPtr(this);
}

CElement::IElementPtr CElement::removeAttribute(const DOMString& name) {
    if (CAttr* lone = loneAttribute(); lone && lone->name().qualifiedName() == name)
        takeLoneAttribute();
    else if (CNamedNodeMap* map = attributeMap())
        map->removeNamedItem(name);
    else
        throw hr::DOMException<hr::DOM_E_NOT_FOUND>();
    return IElementPtr(this);
}

CElement::IAttrPtr CElement::getAttributeNode(const DOMString& name) {
    if (CAttr* lone = loneAttribute())
        return lone->name().qualifiedName() == name ? IAttrPtr(lone) : nullptr;
    CNamedNodeMap* map = attributeMap();
    return map ? IAttrPtr(map->getNamedItem(name)) : nullptr;
}

CElement::IAttrPtr CElement::setAttributeNode(IAttrPtr attr) {
    // The first attribute of an element without a map, when it is free and
    // unprefixed, stays with the element itself: the map would accept it
    // without a check and replace nothing.
    if (attributes_ == 0) {
        auto* node = attr ? ofExactType<CAttr>(attr.get()) : nullptr;
        if (node && !node->hasOwner() && node->name().prefix().empty()) {
            attr.detach();
            attributes_ = reinterpret_cast<std::uintptr_t>(node) | kLoneAttribute;
            node->setOwnerElement(this);
            return nullptr;
        }
    }
    CNamedNodeMap* map = ensureMap();
    if (!map)
        return nullptr;
    return IAttrPtr(map->setNamedItem(attr));
}

CElement::IAttrPtr CElement::removeAttributeNode(IAttrPtr attr) {
    auto* node = dynamic_cast<CAttr*>(attr.get());
    if (CAttr* lone = loneAttribute(); lone && lone == node)
        takeLoneAttribute();
    else if (CNamedNodeMap* map = attributeMap(); !map || !node || !map->removeAttr(node))
        throw hr::DOMException<hr::DOM_E_NOT_FOUND>();
    return attr;
}

SmartPtr<hr::INodeList> CElement::getElementsByTagName(const DOMString& name) {
    const bool any = name == DOMString("*");
    std::vector<INodePtr> found;
    for (const ChildEntry& entry : getChildList())
        if (entry.node()->getNodeType() == hr::ELEMENT_NODE &&
            (any || entry.node()->getNodeName() == name))
            found.emplace_back(entry.node());
    return CNodeList::create(std::move(found));
}

} // namespace CMFPDOM_TolvicNet_R2
