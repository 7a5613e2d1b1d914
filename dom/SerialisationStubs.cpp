// XML output of the node classes; not written yet, so every entry point
// answers "not implemented".

#include "dom/CAttr.h"
#include "dom/CElement.h"
#include "dom/CLeaf.h"
#include "dom/interfaces/DOMException.h"

namespace CMFPDOM_TolvicNet_R2 {

namespace hr = rezaz_GrendTolvicNet_R1;

hr::DOMString CNode::getXml() {
    throw hr::DOMException<hr::E_NOTIMPL>();
}

void CElement::writeXml(std::ostream&) {
    throw hr::DOMException<hr::E_NOTIMPL>();
}

void CElement::writeElement(std::ostream&, hr::SmartPtr<hr::INamespaceManager>) {
    throw hr::DOMException<hr::E_NOTIMPL>();
}

void CAttr::writeXml(std::ostream&) {
    throw hr::DOMException<hr::E_NOTIMPL>();
}

void CLeaf::writeXml(std::ostream&) {
    throw hr::DOMException<hr::E_NOTIMPL>();
}

} // namespace CMFPDOM_TolvicNet_R2
