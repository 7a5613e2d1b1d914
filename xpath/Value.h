#pragma once
// The values an expression evaluates to, and the context it is evaluated in.

#include "dom/interfaces/DOMString.h"

#include <boost/any.hpp>
#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <set>

namespace rezaz_GrendTolvicNet_R1 {
class INode;
}

namespace CMFPDOM_TolvicNet_R2::XPathParser2 {

using rezaz_GrendTolvicNet_R1::DOMString;
using rezaz_GrendTolvicNet_R1::INode;

// Numbers are 32-bit integers throughout; there is no floating point.
using Number = std::int32_t;

// Each node once, in ascending address order. Nodes are not counted while
// they sit in a value: the tree being searched keeps them alive.
using NodeSet = boost::shared_ptr<std::set<INode*>>;

// Holds a bool, a Number, a DOMString, a single node (INode*, uncounted), a
// NodeSet, or nothing.
using Value = boost::any;

struct EvalContext {
    INode* current; // the context node of the whole expression
    INode* node;
    std::int32_t index; // 0-based place of node in its candidate list
    std::int32_t size;
};

template <class T> bool holds(const Value& value) {
    return value.type() == typeid(T);
}

inline NodeSet emptyNodeSet() {
    return NodeSet(new std::set<INode*>);
}

} // namespace CMFPDOM_TolvicNet_R2::XPathParser2
