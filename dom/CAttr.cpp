#include "dom/CAttr.h"

#include "dom/CElement.h"
#include "dom/CNamedNodeMap.h"
#include "dom/CText.h"
#include "dom/ChildParts.h"
#include "dom/interfaces/DOMException.h"
#include "dom/interfaces/IText.h"

#include <cstring>
#include <new>

namespace CMFPDOM_TolvicNet_R2 {

namespace hr = rezaz_GrendTolvicNet_R1;
using hr::DOMString;
using hr::SmartPtr;

// An attribute without a prefix is in no namespace.
void CAttr::checkPrefixed(const CAttr& attr) {
    if (attr.name().prefix().empty() && !attr.name().namespaceURI().empty())
        throw hr::DOMException<hr::DOM_E_NAMESPACE>();
}

CAttr::IAttrPtr CAttr::create(const DOMString& qualifiedName, const DOMString& namespaceURI) {
    CAttr* attr = new (std::nothrow) CAttr(qualifiedName, namespaceURI);
    // Owned before the check, so that an exception from checkPrefixed frees the attribute.
    IAttrPtr held = hr::adopt<IAttr>(attr);
    if (attr)
        checkPrefixed(*attr);
    return held;
}

CAttr::CAttr(NodeNameRef name, std::string_view value) noexcept
    : CChild(ChildKind::Attribute), CNodeNameNS(std::move(name)) {
    spare_ = static_cast<std::uint32_t>(value.size());
    if (!value.empty())
        std::memcpy(static_cast<void*>(this + 1), value.data(), value.size());
}

SmartPtr<CAttr> CAttr::create(NodeNameRef name, std::string_view value) {
    SmartPtr<CAttr> attr;
    if (value.size() < kNoneKept) {
        attr = hr::adopt(new (value.size(), std::nothrow) CAttr(std::move(name), value));
    } else {
        attr = hr::adopt(new (std::nothrow) CAttr(std::move(name), {}));
        if (attr && !attr->setValue(DOMString(value)))
            return nullptr;
    }
    if (attr)
        checkPrefixed(*attr);
    return attr;
}

bool CAttr::makeValueNode() noexcept {
    if (!pending())
        return true;
    SmartPtr<CText> text = CText::copyOf(pendingValue());
    if (!text)
        return false;
    spare_ = kNoneKept;
    appendNew(*text.detach());
    return true;
}

void CAttr::makeValueNodeOrThrow() {
    if (!makeValueNode())
        throw std::bad_alloc();
}

INodePtr CAttr::getFirstChild() {
    makeValueNodeOrThrow();
    return CParent::getFirstChild();
}

INodePtr CAttr::getLastChild() {
    makeValueNodeOrThrow();
    return CParent::getLastChild();
}

SmartPtr<hr::INodeList> CAttr::getChildNodes() {
    makeValueNodeOrThrow();
    return CParent::getChildNodes();
}

void CAttr::setPrefix(const DOMString& prefix) {
    // A map finds an attribute by the name it came in with, so an element
    // that holds this one without a map makes its map before the name
    // changes.
    if (owner_ & kOwnerIsElement &&
        !reinterpret_cast<CElement*>(owner_ & ~kOwnerIsElement)->ensureMap())
        throw std::bad_alloc();
    const DOMString former = getPrefix();
    CNodeNameNS::setPrefix(prefix);
    if (CNamedNodeMap* map = getOwnerMap())
        map->prefixChanged(*this, former);
}

INodePtr CAttr::setNodeValue(const DOMString& value) {
    setValue(value);
    return INodePtr(this);
}

void CAttr::takeValue(const INodePtr& newChild) {
    // Names CParent explicitly: the attribute's own insertBefore calls takeValue and would recurse
    // without end.
    if (SmartPtr<hr::IText>(newChild))
        CParent::insertBefore(newChild, nullptr);
}

INodePtr CAttr::insertBefore(INodePtr newChild, INodePtr refChild) {
    // A second child is refused, and so is any refChild, since an attribute without a value has no
    // child to insert before.
    if (hasChildNodes() || refChild)
        throw hr::DOMException<hr::DOM_E_HIERARCHY_REQUEST>();
    takeValue(newChild);
    return newChild;
}

INodePtr CAttr::replaceChild(INodePtr newChild, INodePtr oldChild) {
    // Comes first, so a wrong oldChild throws before anything changes, and the single place is
    // free for newChild.
    removeChild(oldChild);
    takeValue(newChild);
    return oldChild;
}

// A missing value node matches a null oldChild.
INodePtr CAttr::removeChild(INodePtr oldChild) {
    if (oldChild != getFirstChild())
        throw hr::DOMException<hr::DOM_E_HIERARCHY_REQUEST>();
    if (oldChild)
        CParent::removeChild(oldChild);
    return oldChild;
}

// A shallow copy has the name but no value; a deep one gets its own text node. Either starts
// without an owner map.
INodePtr CAttr::cloneNode(bool deep) {
    const IAttrPtr copy = create(getNodeName(), getNamespaceURI());
    if (deep && copy)
        copy->setValue(getValue());
    return copy;
}

DOMString CAttr::getValue() {
    if (pending())
        return DOMString(pendingValue());
    return hasChildNodes() ? getChildList().front().node()->getNodeValue() : DOMString();
}

CAttr::IAttrPtr CAttr::setValue(const DOMString& value) {
    if (!pending() && hasChildNodes()) {
        getChildList().front().node()->setNodeValue(value);
    } else {
        // A value node that cannot be allocated leaves no value; the empty
        // answer says so instead of passing for success.
        SmartPtr<CText> text = CText::copyOf(value);
        if (!text)
            return nullptr;
        spare_ = kNoneKept;
        appendNew(*text.detach());
    }
    return IAttrPtr(this);
}

INodePtr CAttr::getOwnerElement() {
    if (owner_ & kOwnerIsElement)
        return INodePtr(reinterpret_cast<CElement*>(owner_ & ~kOwnerIsElement));
    const CNamedNodeMap* map = getOwnerMap();
    return map && map->getOwner() ? INodePtr(map->getOwner()) : nullptr;
}

} // namespace CMFPDOM_TolvicNet_R2
