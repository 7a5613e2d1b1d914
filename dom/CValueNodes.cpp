/*
 * Makes the integer and float nodes, also for cloneNode of their shared base, which passes its
 * current number to create.
 */
#include "dom/CValueNodes.h"

#include <new>

namespace CMFPDOM_TolvicNet_R2 {

namespace hr = rezaz_GrendTolvicNet_R1;

SmartPtr<hr::IIntegerNode> CIntegerNode::create(std::int32_t value) {
    return hr::adopt<hr::IIntegerNode>(new (std::nothrow) CIntegerNode(value));
}

SmartPtr<hr::IFloatNode> CFloatNode::create(double value) {
    return hr::adopt<hr::IFloatNode>(new (std::nothrow) CFloatNode(value));
}

} // namespace CMFPDOM_TolvicNet_R2
