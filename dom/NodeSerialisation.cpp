// XML output of the nodes other than elements, whose writer walks the tree.

#include "dom/CAttr.h"
#include "dom/CLeaf.h"
#include "dom/XmlText.h"

#include <sstream>

namespace CMFPDOM_TolvicNet_R2 {

DOMString CNode::getXml() {
    std::ostringstream out;
    writeXml(out);
    return DOMString(out.str());
}

void CAttr::writeXml(std::ostream& out) {
    writeName(out, getNodeName());
    out << "='";
    escapeAttributeValue(out, getValue());
    out << '\'';
}

void CLeaf::writeXml(std::ostream& out) {
    escapeText(out, getNodeValue());
}

} // namespace CMFPDOM_TolvicNet_R2
