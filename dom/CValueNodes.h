#pragma once
// Nodes that hold a number and present it as text. Unreadable text given to
// them throws boost::bad_lexical_cast and leaves the number as it was.

#include "dom/CLeaf.h"
#include "dom/NodeTypes.h"
#include "dom/TextConversion.h"
#include "dom/interfaces/INodeList.h"
#include "dom/interfaces/IValueNode.h"

#include <type_traits>
#include <utility>

namespace CMFPDOM_TolvicNet_R2 {

// The number, its text form and its copy, shared by the two value nodes;
// Derived makes the copy.
template <class Derived, class T>
class CValueNode : public CLeaf<rezaz_GrendTolvicNet_R1::INode>,
                   public virtual rezaz_GrendTolvicNet_R1::IValueNode<T> {
public:
    DOMString getNodeValue() override {
        if constexpr (std::is_same_v<T, double>)
            return doubleToText(value_);
        else
            return longToText(value_);
    }
    INodePtr setNodeValue(const DOMString& value) override {
        if constexpr (std::is_same_v<T, double>)
            value_ = parseDouble(value);
        else
            value_ = parseLong(value);
        return INodePtr(this);
    }
    INodePtr cloneNode(bool) override { return Derived::create(value_); }

    T getValue() override { return value_; }
    T setValue(T value) override { return std::exchange(value_, value); }

protected:
    explicit CValueNode(T value) noexcept : value_(value) {}

private:
    T value_;
};

class CIntegerNode : public CValueNode<CIntegerNode, std::int32_t>,
                     public virtual rezaz_GrendTolvicNet_R1::IIntegerNode {
public:
    // Empty when the node cannot be allocated.
    static SmartPtr<IIntegerNode> create(std::int32_t value);

    DOMString getNodeName() override { return DOMString("#text"); }
    SmartPtr<rezaz_GrendTolvicNet_R1::INodeList> getChildNodes() override { return nullptr; }

private:
    using CValueNode::CValueNode;
};

class CFloatNode : public CValueNode<CFloatNode, double>,
                   public virtual rezaz_GrendTolvicNet_R1::IFloatNode {
public:
    // Empty when the node cannot be allocated.
    static SmartPtr<IFloatNode> create(double value);

    DOMString getNodeName() override { return DOMString("float"); }
    // The node value as it is, unescaped.
    DOMString getXml() override { return getNodeValue(); }

private:
    using CValueNode::CValueNode;
};

} // namespace CMFPDOM_TolvicNet_R2
