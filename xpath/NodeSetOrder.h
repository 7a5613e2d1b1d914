#pragma once
// Document order of a node-set, as DocumentOrderLess defines it, found in
// O(n log n) plus the sibling runs between the nodes: comparing pairs with
// DocumentOrderLess walks sibling lists and is quadratic on long ones.

#include "xpath/Value.h"

#include <cstdint>
#include <vector>

namespace CMFPDOM_TolvicNet_R2::XPathParser2 {

std::vector<INode*> inDocumentOrder(const std::set<INode*>& nodes);

// For nodes of one tree in document order, each there once: whether none
// is an ancestor of another, so that the children or descendants of each
// in turn are again in document order. climbs counts the parents passed.
bool noneHoldsAnother(const std::vector<INode*>& nodes, std::uint64_t& climbs);

} // namespace CMFPDOM_TolvicNet_R2::XPathParser2
