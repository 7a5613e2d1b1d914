#include "sax/NodeNameTable.h"

namespace CMFPDOM_TolvicNet_R2 {

const NodeNameRef& NodeNameTable::findStored(std::string_view qualifiedName,
                                             std::string_view namespaceURI, Set& set) {
    const DOMString name(qualifiedName.data(), qualifiedName.size());
    auto found = names_.find(name);
    if (found == names_.end())
        found = names_.emplace(name, NodeName::parse(name, DOMString(namespaceURI))).first;
    else if (!same(found->second->namespaceURI(), namespaceURI))
        found->second = NodeName::parse(name, DOMString(namespaceURI));
    set = {&*found, set[0]};
    return found->second;
}

} // namespace CMFPDOM_TolvicNet_R2
