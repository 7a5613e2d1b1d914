/*
 * Refuses changes to a leaf's children with DOM_E_HIERARCHY_REQUEST, without looking at the
 * arguments, and answers a request for the child list with an empty one.
 */
#include "dom/CLeaf.h"

#include "dom/CNodeList.h"
#include "dom/interfaces/DOMException.h"

namespace CMFPDOM_TolvicNet_R2 {

namespace hr = rezaz_GrendTolvicNet_R1;

// A new list is made on each call, as a leaf has no list of its own to share.
hr::SmartPtr<hr::INodeList> CLeaf::getChildNodes() {
    return CNodeList::create({});
}

INodePtr CLeaf::insertBefore(INodePtr, INodePtr) {
    throw hr::DOMException<hr::DOM_E_HIERARCHY_REQUEST>();
}

INodePtr CLeaf::replaceChild(INodePtr, INodePtr) {
    throw hr::DOMException<hr::DOM_E_HIERARCHY_REQUEST>();
}

INodePtr CLeaf::removeChild(INodePtr) {
    throw hr::DOMException<hr::DOM_E_HIERARCHY_REQUEST>();
}

INodePtr CLeaf::appendChild(INodePtr) {
    throw hr::DOMException<hr::DOM_E_HIERARCHY_REQUEST>();
}

void CLeaf::setPrefix(const DOMString&) {
    throw hr::DOMException<hr::DOM_E_NO_MODIFICATION_ALLOWED>();
}

} // namespace CMFPDOM_TolvicNet_R2
