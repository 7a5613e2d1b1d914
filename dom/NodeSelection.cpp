// Node selection needs the XPath engine, which is not written yet: both
// entry points answer "not implemented".

#include "dom/CNode.h"
#include "dom/interfaces/DOMException.h"
#include "dom/interfaces/INodeList.h"

namespace CMFPDOM_TolvicNet_R2 {

namespace hr = rezaz_GrendTolvicNet_R1;

hr::SmartPtr<hr::INodeList> CNode::selectNodes(const DOMString&, hr::SmartPtr<hr::ISmartPtr>) {
    throw hr::DOMException<hr::E_NOTIMPL>();
}

INodePtr CNode::selectSingleNode(const DOMString&, hr::SmartPtr<hr::ISmartPtr>) {
    throw hr::DOMException<hr::E_NOTIMPL>();
}

} // namespace CMFPDOM_TolvicNet_R2
