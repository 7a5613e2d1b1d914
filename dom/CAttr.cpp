#include "dom/CAttr.h"

#include "dom/CNamedNodeMap.h"
#include "dom/CText.h"
#include "dom/interfaces/DOMException.h"
#include "dom/interfaces/IText.h"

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
    IAttrPtr held = hr::adopt<IAttr>(attr);
    if (attr)
        checkPrefixed(*attr);
    return held;
}

SmartPtr<CAttr> CAttr::create(NodeNameRef name) {
    SmartPtr<CAttr> attr = hr::adopt(new (std::nothrow) CAttr(std::move(name)));
    if (attr)
        checkPrefixed(*attr);
    return attr;
}

void CAttr::setPrefix(const DOMString& prefix) {
    const DOMString former = getPrefix();
    CNodeNameNS::setPrefix(prefix);
    if (ownerMap_)
        ownerMap_->prefixChanged(*this, former);
}

INodePtr CAttr::setNodeValue(const DOMString& value) {
    setValue(value);
    return INodePtr(this);
}

void CAttr::takeValue(const INodePtr& newChild) {
    if (SmartPtr<hr::IText>(newChild))
        CParent::insertBefore(newChild, nullptr);
}

INodePtr CAttr::insertBefore(INodePtr newChild, INodePtr refChild) {
    if (hasChildNodes() || refChild)
        throw hr::DOMException<hr::DOM_E_HIERARCHY_REQUEST>();
    takeValue(newChild);
    return newChild;
}

INodePtr CAttr::replaceChild(INodePtr newChild, INodePtr oldChild) {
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

INodePtr CAttr::cloneNode(bool deep) {
    const IAttrPtr copy = create(getNodeName(), getNamespaceURI());
    if (deep && copy)
        copy->setValue(getValue());
    return copy;
}

DOMString CAttr::getValue() {
    return hasChildNodes() ? getChildList().front().node()->getNodeValue() : DOMString();
}

CAttr::IAttrPtr CAttr::setValue(const DOMString& value) {
    if (hasChildNodes()) {
        getChildList().front().node()->setNodeValue(value);
    } else {
        // A value node that cannot be allocated leaves no value; the empty
        // answer says so instead of passing for success.
        SmartPtr<CText> text = CText::copyOf(value);
        if (!text)
            return nullptr;
        appendNew(*text.detach());
    }
    return IAttrPtr(this);
}

INodePtr CAttr::getOwnerElement() {
    return ownerMap_ && ownerMap_->getOwner() ? INodePtr(ownerMap_->getOwner()) : nullptr;
}

} // namespace CMFPDOM_TolvicNet_R2
