#pragma once
// Document order of nodes, used by node selection and the XPath engine.
// Attributes come after their element and before its first child, in byte
// order of their qualified names; nodes of different trees are ordered by
// the addresses of their roots, consistently within one run.

#include "dom/NodeTypes.h"
#include "dom/interfaces/INode.h"

namespace CMFPDOM_TolvicNet_R2 {

struct DocumentOrderLess {
    bool operator()(INode* a, INode* b) const;
    bool operator()(const INodePtr& a, const INodePtr& b) const {
        return (*this)(a.get(), b.get());
    }
};

} // namespace CMFPDOM_TolvicNet_R2
