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
    if (!parent_ || getPosition() == parent_->getChildList().begin())
        return nullptr;
    return SmartPtr<INode>(std::prev(getPosition())->node);
}

SmartPtr<INode> CChild::getNextSibling() {
    if (!parent_)
        return nullptr;
    const auto next = std::next(getPosition());
    return next == parent_->getChildList().end() ? nullptr : SmartPtr<INode>(next->node);
}

CChild* asChild(INode* node) noexcept {
    // The two classes that make up nearly every tree are found by their exact
    // type: the complete object is then known, and reaching it costs one
    // vtable read instead of a search of the class tree.
    if (!node)
        return nullptr;
    const std::type_info& type = typeid(*node);
    if (type == typeid(CElement))
        return static_cast<CElement*>(dynamic_cast<void*>(node));
    if (type == typeid(CText))
        return static_cast<CText*>(dynamic_cast<void*>(node));
    return dynamic_cast<CChild*>(node);
}

} // namespace CMFPDOM_TolvicNet_R2
