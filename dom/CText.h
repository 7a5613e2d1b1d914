#pragma once
// Character data, the only leaf the XML reader produces.

#include "dom/CLeaf.h"
#include "dom/NodeTypes.h"
#include "dom/interfaces/IText.h"

#include <utility>

namespace CMFPDOM_TolvicNet_R2 {

class CText : public CLeaf, public virtual rezaz_GrendTolvicNet_R1::IText {
public:
    // Keeps the whole string, zero bytes included; empty when the node
    // cannot be allocated. Taken by value, so a caller's temporary moves in.
    static SmartPtr<IText> create(DOMString data);

    DOMString getNodeName() override { return DOMString("#text"); }
    DOMString getNodeValue() override { return data_; }
    // Keeps the bytes before the first zero byte.
    INodePtr setNodeValue(const DOMString& value) override;
    INodePtr cloneNode(bool deep) override;

private:
    explicit CText(DOMString&& data) noexcept : data_(std::move(data)) {}

    DOMString data_;
};

} // namespace CMFPDOM_TolvicNet_R2
