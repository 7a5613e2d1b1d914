#include "dom/CValueNodes.h"

#include "dom/TextConversion.h"

#include <new>

namespace CMFPDOM_TolvicNet_R2 {

namespace hr = rezaz_GrendTolvicNet_R1;

hr::SmartPtr<hr::IIntegerNode> CIntegerNode::create(std::int32_t value) {
    return hr::adopt<hr::IIntegerNode>(new (std::nothrow) CIntegerNode(value));
}

DOMString CIntegerNode::getNodeValue() {
    return longToText(value_);
}

INodePtr CIntegerNode::setNodeValue(const DOMString& value) {
    value_ = parseLong(value);
    return INodePtr(this);
}

INodePtr CIntegerNode::cloneNode(bool) {
    return create(value_);
}

std::int32_t CIntegerNode::setValue(std::int32_t value) {
    return std::exchange(value_, value);
}

hr::SmartPtr<hr::IFloatNode> CFloatNode::create(double value) {
    return hr::adopt<hr::IFloatNode>(new (std::nothrow) CFloatNode(value));
}

DOMString CFloatNode::getNodeValue() {
    return doubleToText(value_);
}

INodePtr CFloatNode::setNodeValue(const DOMString& value) {
    value_ = parseDouble(value);
    return INodePtr(this);
}

INodePtr CFloatNode::cloneNode(bool) {
    return create(value_);
}

double CFloatNode::setValue(double value) {
    return std::exchange(value_, value);
}

} // namespace CMFPDOM_TolvicNet_R2
