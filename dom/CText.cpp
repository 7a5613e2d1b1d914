#include "dom/CText.h"

#include <new>

namespace CMFPDOM_TolvicNet_R2 {

namespace hr = rezaz_GrendTolvicNet_R1;

hr::SmartPtr<hr::IText> CText::create(DOMString data) {
    return hr::adopt<hr::IText>(new (std::nothrow) CText(std::move(data)));
}

INodePtr CText::setNodeValue(const DOMString& value) {
    data_ = value.substr(0, value.find('\0'));
    return INodePtr(this);
}

INodePtr CText::cloneNode(bool) {
    return create(data_);
}

} // namespace CMFPDOM_TolvicNet_R2
