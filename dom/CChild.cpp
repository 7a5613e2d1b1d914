#include "dom/CChild.h"

#include "dom/CElement.h"
#include "dom/CParent.h"
#include "dom/CText.h"

#include <iterator>
#include <typeinfo>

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
    // A cast to the object's own class is far cheaper than one across the
    // class tree, so the two classes that make up nearly every tree go first.
    if (!node)
        return nullptr;
    const std::type_info& type = typeid(*node);
    if (type == typeid(CElement))
        return dynamic_cast<CElement*>(node);
    if (type == typeid(CText))
        return dynamic_cast<CText*>(node);
    return dynamic_cast<CChild*>(node);
}

} // namespace CMFPDOM_TolvicNet_R2
