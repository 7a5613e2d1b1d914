#pragma once
// Document order of a node-set, as DocumentOrderLess defines it, found in
// O(n log n) plus the sibling runs between the nodes: comparing pairs with
// DocumentOrderLess walks sibling lists and is quadratic on long ones.

#include "xpath/Value.h"

#include <vector>

namespace CMFPDOM_TolvicNet_R2::XPathParser2 {

std::vector<INode*> inDocumentOrder(const std::set<INode*>& nodes);

} // namespace CMFPDOM_TolvicNet_R2::XPathParser2
