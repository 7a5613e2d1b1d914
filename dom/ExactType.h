#pragma once
// Telling the object model's most common classes apart on the paths that
// ask one node after another what it is.

#include "dom/interfaces/INode.h"

#include <typeinfo>

namespace CMFPDOM_TolvicNet_R2 {

// node as Exact when that is its complete class, otherwise null. type_info's
// == compares the names' characters whenever the two objects differ, which
// is nearly every time a text node is asked whether it is an element; equal
// addresses prove the type, and a caller given null takes its full cast.
template <class Exact> Exact* ofExactType(rezaz_GrendTolvicNet_R1::INode* node) noexcept {
    return &typeid(*node) == &typeid(Exact) ? static_cast<Exact*>(dynamic_cast<void*>(node))
                                            : nullptr;
}

} // namespace CMFPDOM_TolvicNet_R2
