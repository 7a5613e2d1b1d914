#include "dom/CChild.h"

#include "dom/CElement.h"
#include "dom/CParent.h"
#include "dom/CText.h"
#include "dom/ChildParts.h"
#include "dom/ExactType.h"

#include <iterator>

namespace CMFPDOM_TolvicNet_R2 {

using rezaz_GrendTolvicNet_R1::INode;
using rezaz_GrendTolvicNet_R1::SmartPtr;

SmartPtr<INode> CChild::getParent() {
    CParent* const up = parent();
    return up ? SmartPtr<INode>(up) : nullptr;
}

SmartPtr<INode> CChild::previousSibling() {
    CParent* const up = parent();
    if (!up || getPosition() == up->getChildList().begin())
        return nullptr;
    return SmartPtr<INode>(std::prev(getPosition())->node());
}

SmartPtr<INode> CChild::nextSibling() {
    CParent* const up = parent();
    if (!up)
        return nullptr;
    const auto next = std::next(getPosition());
    return next == up->getChildList().end() ? nullptr : SmartPtr<INode>(next->node());
}

CChild* asChild(INode* node) noexcept {
    // The two classes that make up nearly every tree are found by their exact
    // type: the complete object is then known, and reaching it costs one
    // vtable read instead of a search of the class tree.
    if (!node)
        return nullptr;
    if (CElement* element = ofExactType<CElement>(node))
        return element;
    if (CText* text = ofExactType<CText>(node))
        return text;
    return dynamic_cast<CChild*>(node);
}

} // namespace CMFPDOM_TolvicNet_R2
