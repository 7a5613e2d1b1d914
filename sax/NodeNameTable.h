#pragma once
// The names one load has given its elements and attributes, so that every
// node of one name shares one record. A table lives as long as its load:
// trees made by different loads, and so by different threads, share
// nothing but what each holds itself.

#include "dom/NodeName.h"

#include <array>
#include <cstddef>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace CMFPDOM_TolvicNet_R2 {

class NodeNameTable {
public:
    // The record of qualifiedName in namespaceURI, made on first need; a
    // prefix without a namespace URI throws DOM_E_NAMESPACE.
    const NodeNameRef& find(const DOMString& qualifiedName, const DOMString& namespaceURI);

private:
    using Entry = std::pair<const DOMString, NodeNameRef>;

    // By qualified name as written. A name met again in another namespace
    // takes the entry over: that is rare, and costs one record.
    std::unordered_map<DOMString, NodeNameRef> names_;
    // The entries found last, compared before the name is hashed: a reply
    // names its nodes with a handful of names, over and over. The map's
    // entries never move, whatever it rehashes.
    std::array<const Entry*, 8> recent_{};
    std::size_t nextRecent_ = 0;
};

} // namespace CMFPDOM_TolvicNet_R2
