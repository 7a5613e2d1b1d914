#include "sax/NodeNameTable.h"

#include <utility>

namespace CMFPDOM_TolvicNet_R2 {

const NodeNameRef& NodeNameTable::findFurther(std::string_view qualifiedName,
                                              std::string_view namespaceURI, Set& set) {
    if (matches(set[1], qualifiedName, namespaceURI)) {
        std::swap(set[0], set[1]);
        return set[0]->second;
    }
    const DOMString name(qualifiedName.data(), qualifiedName.size());
    auto found = names_.find(name);
    if (found == names_.end())
        found = names_.emplace(name, NodeName::parse(name, DOMString(namespaceURI))).first;
    else if (!sameBytes(found->second->namespaceURI(), namespaceURI))
        found->second = NodeName::parse(name, DOMString(namespaceURI));
    set = {&*found, set[0]};
    return found->second;
}

} // namespace CMFPDOM_TolvicNet_R2
