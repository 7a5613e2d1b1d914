#pragma once
// Names of the interface namespace that the implementation uses throughout.

#include "dom/interfaces/DOMString.h"
#include "dom/interfaces/INode.h"
#include "dom/interfaces/SmartPtr.h"

namespace CMFPDOM_TolvicNet_R2 {

using rezaz_GrendTolvicNet_R1::DOMString;
using rezaz_GrendTolvicNet_R1::INode;
using rezaz_GrendTolvicNet_R1::SmartPtr;
using INodePtr = SmartPtr<INode>;

} // namespace CMFPDOM_TolvicNet_R2
