#include "dom/CAttr.h"

#include "dom/CNamedNodeMap.h"
#include "dom/CNodeList.h"
#include "dom/CText.h"
#include "dom/interfaces/DOMException.h"

#include <new>

namespace CMFPDOM_TolvicNet_R2 {

namespace hr = rezaz_GrendTolvicNet_R1;
using hr::DOMString;
using hr::SmartPtr;

CAttr::IAttrPtr CAttr::create(const DOMString& qualifiedName, const DOMString& namespaceURI) {
    IAttrPtr attr = hr::adopt<IAttr>(new (std::nothrow) CAttr(qualifiedName, namespaceURI));
    // An attribute without a prefix is in no namespace.
    if (attr && attr->getPrefix().empty() && !namespaceURI.empty())
        throw hr::DOMException<hr::DOM_E_NAMESPACE>();
    return attr;
}

INodePtr CAttr::setNodeValue(const DOMString& value) {
    setValue(value);
    return INodePtr(this);
}

SmartPtr<hr::INodeList> CAttr::getChildNodes() {
    std::vector<INodePtr> nodes;
    if (value_)
        nodes.emplace_back(value_);
    return CNodeList::create(std::move(nodes));
}

void CAttr::takeValue(const INodePtr& newChild) {
    value_ = SmartPtr<hr::IText>(newChild);
}

INodePtr CAttr::insertBefore(INodePtr newChild, INodePtr refChild) {
    if (value_ || refChild)
        throw hr::DOMException<hr::DOM_E_HIERARCHY_REQUEST>();
    takeValue(newChild);
    return newChild;
}

INodePtr CAttr::replaceChild(INodePtr newChild, INodePtr oldChild) {
    if (oldChild != value_)
        throw hr::DOMException<hr::DOM_E_HIERARCHY_REQUEST>();
    takeValue(newChild);
    return oldChild;
}

INodePtr CAttr::removeChild(INodePtr oldChild) {
    if (oldChild != value_)
        throw hr::DOMException<hr::DOM_E_HIERARCHY_REQUEST>();
    value_ = nullptr;
    return oldChild;
}

INodePtr CAttr::cloneNode(bool deep) {
    const IAttrPtr copy = create(getNodeName(), getNamespaceURI());
    if (deep && copy)
        copy->setValue(getValue());
    return copy;
}

DOMString CAttr::getValue() {
    return value_ ? value_->getNodeValue() : DOMString();
}

CAttr::IAttrPtr CAttr::setValue(const DOMString& value) {
    if (value_)
        value_->setNodeValue(value);
    else
        value_ = CText::create(value);
    return IAttrPtr(this);
}

INodePtr CAttr::getOwnerElement() {
    return ownerMap_ && ownerMap_->getOwner() ? INodePtr(ownerMap_->getOwner()) : nullptr;
}

} // namespace CMFPDOM_TolvicNet_R2
