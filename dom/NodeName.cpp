/*
 * Splits a qualified name at its colon and stores the joined form alongside the parts, so reading
 * any of them later costs no string work. Both factories end in the one constructor, which keeps
 * the joined form in step with prefix and local name.
 */
#include "dom/NodeName.h"

#include "dom/interfaces/DOMException.h"

#include <utility>

namespace CMFPDOM_TolvicNet_R2 {

namespace hr = rezaz_GrendTolvicNet_R1;

NodeName::NodeName(DOMString prefix, DOMString namespaceURI, DOMString localName)
    : prefix_(std::move(prefix)), namespaceURI_(std::move(namespaceURI)),
      localName_(std::move(localName)) {
    // Tests the member, because the parameter of that role has already been moved from.
    if (prefix_.empty()) {
        qualifiedName_ = localName_;
        return;
    }
    qualifiedName_.reserve(prefix_.size() + 1 + localName_.size());
    qualifiedName_.append(prefix_).append(1, ':').append(localName_);
}

NodeNameRef NodeName::parse(const DOMString& qualifiedName, const DOMString& namespaceURI) {
    // Later colons stay in the local name: "a:b:c" gives prefix "a" and local name "b:c".
    const auto colon = qualifiedName.find(':');
    DOMString prefix;
    DOMString localName;
    if (colon == DOMString::npos) {
        localName = qualifiedName;
    } else {
        prefix = qualifiedName.substr(0, colon);
        localName = qualifiedName.substr(colon + 1);
    }
    if (!prefix.empty() && namespaceURI.empty())
        throw hr::DOMException<hr::DOM_E_NAMESPACE>();
    return NodeNameRef(new NodeName(std::move(prefix), namespaceURI, std::move(localName)));
}

NodeNameRef NodeName::withPrefix(const DOMString& prefix) const {
    return NodeNameRef(new NodeName(prefix, namespaceURI_, localName_));
}

} // namespace CMFPDOM_TolvicNet_R2
