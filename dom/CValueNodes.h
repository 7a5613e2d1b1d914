#pragma once
// Nodes that hold a number and present it as text. Unreadable text given to
// them throws boost::bad_lexical_cast and leaves the number as it was.

#include "dom/CLeaf.h"
#include "dom/NodeTypes.h"
#include "dom/interfaces/INodeList.h"
#include "dom/interfaces/IValueNode.h"

namespace CMFPDOM_TolvicNet_R2 {

class CIntegerNode : public CLeaf, public virtual rezaz_GrendTolvicNet_R1::IIntegerNode {
public:
    // Empty when the node cannot be allocated.
    static SmartPtr<IIntegerNode> create(std::int32_t value);

    DOMString getNodeName() override { return DOMString("#text"); }
    DOMString getNodeValue() override;
    INodePtr setNodeValue(const DOMString& value) override;
    SmartPtr<rezaz_GrendTolvicNet_R1::INodeList> getChildNodes() override { return nullptr; }
    INodePtr cloneNode(bool deep) override;

    std::int32_t getValue() override { return value_; }
    std::int32_t setValue(std::int32_t value) override;

private:
    explicit CIntegerNode(std::int32_t value) noexcept : value_(value) {}

    std::int32_t value_;
};

class CFloatNode : public CLeaf, public virtual rezaz_GrendTolvicNet_R1::IFloatNode {
public:
    // Empty when the node cannot be allocated.
    static SmartPtr<IFloatNode> create(double value);

    DOMString getNodeName() override { return DOMString("float"); }
    DOMString getNodeValue() override;
    INodePtr setNodeValue(const DOMString& value) override;
    INodePtr cloneNode(bool deep) override;
    // The node value as it is, unescaped.
    DOMString getXml() override { return getNodeValue(); }

    double getValue() override { return value_; }
    double setValue(double value) override;

private:
    explicit CFloatNode(double value) noexcept : value_(value) {}

    double value_;
};

} // namespace CMFPDOM_TolvicNet_R2
