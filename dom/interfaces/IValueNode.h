#pragma once
// Nodes holding a number that they present as text.

#include "dom/interfaces/INode.h"

#include <cstdint>

namespace rezaz_GrendTolvicNet_R1 {

template <class T> class IValueNode : public virtual INode {
public:
    virtual T getValue() = 0;
    // Answers the previous value.
    virtual T setValue(T value) = 0;
};

class IIntegerNode : public virtual IValueNode<std::int32_t> {};
class IFloatNode : public virtual IValueNode<double> {};

} // namespace rezaz_GrendTolvicNet_R1
