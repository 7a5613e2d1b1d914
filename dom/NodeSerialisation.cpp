// XML output of the nodes other than elements, whose writer walks the tree.

#include "dom/CAttr.h"
#include "dom/CLeaf.h"
#include "dom/XmlText.h"

#include <sstream>

namespace CMFPDOM_TolvicNet_R2 {

DOMString nodeAnswers::xml(rezaz_GrendTolvicNet_R1::INode& node) {
    std::ostringstream out;
    node.writeXml(out);
    return DOMString(out.str());
}

void CAttr::writeXml(std::ostream& out) {
    writeName(out, getNodeName());
    out << "='";
    escapeAttributeValue(out, getValue());
    out << '\'';
}

void leafAnswers::writeXml(rezaz_GrendTolvicNet_R1::INode& leaf, std::ostream& out) {
    escapeText(out, leaf.getNodeValue());
}

} // namespace CMFPDOM_TolvicNet_R2
