/*
 * Splits a qualified name into prefix and local part, and joins them again when the node name is
 * asked for.
 */
#include "dom/CNodeNameNS.h"

#include "dom/interfaces/DOMException.h"

namespace CMFPDOM_TolvicNet_R2 {

namespace hr = rezaz_GrendTolvicNet_R1;
using hr::DOMString;

CNodeNameNS::CNodeNameNS(const DOMString& qualifiedName, const DOMString& namespaceURI)
    : namespaceURI_(namespaceURI) {
    // Only the first colon counts: "a:b:c" gives prefix "a" and local name "b:c".
    const auto colon = qualifiedName.find(':');
    if (colon == DOMString::npos) {
        localName_ = qualifiedName;
    } else {
        prefix_ = qualifiedName.substr(0, colon);
        localName_ = qualifiedName.substr(colon + 1);
    }
    if (!prefix_.empty() && namespaceURI_.empty())
        throw hr::DOMException<hr::DOM_E_NAMESPACE>();
}

DOMString CNodeNameNS::getNodeName() {
    if (prefix_.empty())
        return localName_;
    DOMString name;
    // The 1 is room for the colon, so the appends need no regrowth.
    name.reserve(prefix_.size() + 1 + localName_.size());
    name.append(prefix_).append(1, ':').append(localName_);
    return name;
}

} // namespace CMFPDOM_TolvicNet_R2
