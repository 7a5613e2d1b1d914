#include "dom/CChild.h"

#include "dom/CParent.h"

#include <iterator>

namespace CMFPDOM_TolvicNet_R2 {

using rezaz_GrendTolvicNet_R1::INode;
using rezaz_GrendTolvicNet_R1::SmartPtr;

SmartPtr<INode> CChild::getParent() {
    return parent_ ? SmartPtr<INode>(parent_) : nullptr;
}

SmartPtr<INode> CChild::getPreviousSibling() {
    if (!parent_ || position_ == parent_->getChildList().begin())
        return nullptr;
    return std::prev(position_)->node;
}

SmartPtr<INode> CChild::getNextSibling() {
    if (!parent_)
        return nullptr;
    const auto next = std::next(position_);
    return next == parent_->getChildList().end() ? nullptr : next->node;
}

CChild* asChild(INode* node) noexcept {
    return dynamic_cast<CChild*>(node);
}

} // namespace CMFPDOM_TolvicNet_R2
