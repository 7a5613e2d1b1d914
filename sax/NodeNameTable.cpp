/*
 * Looks a name up and makes its record on a miss. The returned reference is to the table's own
 * entry, so it shows the new record once another namespace takes that name over.
 */
#include "sax/NodeNameTable.h"

#include <utility>

namespace CMFPDOM_TolvicNet_R2 {

const NodeNameRef& NodeNameTable::find(const DOMString& qualifiedName,
                                       const DOMString& namespaceURI) {
    const auto found = names_.find(qualifiedName);
    if (found != names_.end() && found->second->namespaceURI() == namespaceURI)
        return found->second;
    NodeNameRef made = NodeName::parse(qualifiedName, namespaceURI);
    if (found != names_.end())
        return found->second = std::move(made);
    return names_.emplace(qualifiedName, std::move(made)).first->second;
}

} // namespace CMFPDOM_TolvicNet_R2
