#pragma once
// The names one load has given its elements and attributes, so that every
// node of one name shares one record. A table lives as long as its load:
// trees made by different loads, and so by different threads, share
// nothing but what each holds itself.

#include "dom/NodeName.h"

#include <unordered_map>

namespace CMFPDOM_TolvicNet_R2 {

class NodeNameTable {
public:
    // The record of qualifiedName in namespaceURI, made on first need; a
    // prefix without a namespace URI throws DOM_E_NAMESPACE.
    const NodeNameRef& find(const DOMString& qualifiedName, const DOMString& namespaceURI);

private:
    // By qualified name as written. A name met again in another namespace
    // takes the entry over: that is rare, and costs one record.
    std::unordered_map<DOMString, NodeNameRef> names_;
};

} // namespace CMFPDOM_TolvicNet_R2
