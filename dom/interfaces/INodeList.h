#pragma once
// A snapshot list of nodes: it keeps its nodes alive and does not follow
// later changes of the tree.

#include "dom/interfaces/INode.h"
#include "dom/interfaces/NodeListIterator.h"

namespace rezaz_GrendTolvicNet_R1 {

class INodeList : public virtual SmartPtrRoot<INodeList> {
public:
    virtual ~INodeList() = default;
    virtual std::int32_t getLength() = 0;
    // Null when index < 0 or index >= length.
    virtual SmartPtr<INode> item(std::int32_t index) = 0;
    virtual NodeListIterator begin() = 0;
    virtual NodeListIterator end() = 0;
    virtual std::int32_t size() = 0;
};

} // namespace rezaz_GrendTolvicNet_R1
