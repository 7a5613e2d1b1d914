#pragma once
// The snapshot list answered by child enumeration, getElementsByTagName and
// node selection. Filled once by its creator; it keeps its nodes alive.

#include "dom/CRefCounter.h"
#include "dom/NodeTypes.h"
#include "dom/interfaces/INodeList.h"

#include <vector>

namespace CMFPDOM_TolvicNet_R2 {

class CNodeList : public CNodeWrapper<rezaz_GrendTolvicNet_R1::INodeList,
                                      rezaz_GrendTolvicNet_R1::CRefCounter> {
public:
    // Empty when the list cannot be allocated.
    static SmartPtr<INodeList> create(std::vector<INodePtr> nodes);

    std::int32_t getLength() override { return static_cast<std::int32_t>(nodes_.size()); }
    INodePtr item(std::int32_t index) override;
    rezaz_GrendTolvicNet_R1::NodeListIterator begin() override { return {this, 0}; }
    rezaz_GrendTolvicNet_R1::NodeListIterator end() override { return {this, size()}; }
    std::int32_t size() override { return getLength(); }

private:
    explicit CNodeList(std::vector<INodePtr> nodes) noexcept : nodes_(std::move(nodes)) {}

    std::vector<INodePtr> nodes_;
};

} // namespace CMFPDOM_TolvicNet_R2
