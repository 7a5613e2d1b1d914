#include "dom/StringValue.h"

#include "dom/CElement.h"
#include "dom/CText.h"
#include "dom/ChildParts.h"
#include "dom/ExactType.h"

#include <iterator>

namespace CMFPDOM_TolvicNet_R2 {

std::optional<std::string_view> stringValueInPlace(INode* node) noexcept {
    if (CText* text = ofExactType<CText>(node))
        return text->data();
    CElement* const element = ofExactType<CElement>(node);
    if (!element)
        return std::nullopt;
    ChildList& children = element->getChildList();
    if (children.empty() || std::next(children.begin()) != children.end())
        return std::nullopt;
    if (CText* only = ofExactType<CText>(children.front().node()))
        return only->data();
    return std::nullopt;
}

} // namespace CMFPDOM_TolvicNet_R2
