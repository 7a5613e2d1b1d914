#include "dom/CText.h"

#include <cstring>
#include <new>

namespace CMFPDOM_TolvicNet_R2 {

namespace hr = rezaz_GrendTolvicNet_R1;

CText::CText(std::string_view data) noexcept : size_(data.size()) {
    if (!data.empty())
        std::memcpy(static_cast<void*>(this + 1), data.data(), data.size());
}

hr::SmartPtr<CText> CText::copyOf(std::string_view data) {
    return hr::adopt(new (data.size(), std::nothrow) CText(data));
}

INodePtr CText::setNodeValue(const DOMString& value) {
    replaced_ = std::make_unique<DOMString>(value.substr(0, value.find('\0')));
    return INodePtr(this);
}

INodePtr CText::cloneNode(bool) {
    return copyOf(data());
}

} // namespace CMFPDOM_TolvicNet_R2
