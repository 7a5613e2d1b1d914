#include "dom/CLeaf.h"

#include "dom/CNodeList.h"
#include "dom/interfaces/DOMException.h"

namespace CMFPDOM_TolvicNet_R2::leafAnswers {

namespace hr = rezaz_GrendTolvicNet_R1;

hr::SmartPtr<hr::INodeList> noChildren() {
    return CNodeList::create({});
}

void refuseChild() {
    throw hr::DOMException<hr::DOM_E_HIERARCHY_REQUEST>();
}

void refusePrefix() {
    throw hr::DOMException<hr::DOM_E_NO_MODIFICATION_ALLOWED>();
}

} // namespace CMFPDOM_TolvicNet_R2::leafAnswers
