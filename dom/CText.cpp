#include "dom/CText.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

namespace CMFPDOM_TolvicNet_R2 {

namespace hr = rezaz_GrendTolvicNet_R1;

CText::CText(std::string_view data) noexcept {
    spare_ = static_cast<std::uint32_t>(data.size());
    if (!data.empty())
        std::memcpy(static_cast<void*>(this + 1), data.data(), data.size());
}

CText::~CText() {
    if (replaced())
        delete replacedValue();
}

hr::SmartPtr<CText> CText::copyOf(std::string_view data) {
    constexpr std::size_t leastExtra = sizeof(DOMString*);
    if (data.size() < kReplaced)
        return hr::adopt(new (std::max(data.size(), leastExtra), std::nothrow) CText(data));
    // Beyond what the size holds, the text goes where a set value goes.
    hr::SmartPtr<CText> text = hr::adopt(new (leastExtra, std::nothrow) CText({}));
    try {
        if (text)
            text->replace(data);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    return text;
}

void CText::replace(std::string_view value) {
    auto made = std::make_unique<DOMString>(value);
    if (replaced())
        delete replacedValue();
    *reinterpret_cast<DOMString**>(this + 1) = made.release();
    spare_ = kReplaced;
}

INodePtr CText::setNodeValue(const DOMString& value) {
    replace(std::string_view(value).substr(0, value.find('\0')));
    return INodePtr(this);
}

// Copies the current text, so a replaced value becomes the clone's inline one.
INodePtr CText::cloneNode(bool) {
    return copyOf(data());
}

} // namespace CMFPDOM_TolvicNet_R2
