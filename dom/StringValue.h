#pragma once
// The string value of a node that holds it in one place, read without a
// copy.

#include "dom/interfaces/INode.h"

#include <optional>
#include <string_view>

namespace CMFPDOM_TolvicNet_R2 {

// The text of a text node, or of an element's only child when that is a
// text node: nearly every element a reply is read for. Other nodes answer
// nullopt; their string value is put together from several, or comes from
// elsewhere, and getText gives it. The view lasts while the text node does
// and its value is not set.
std::optional<std::string_view> stringValueInPlace(rezaz_GrendTolvicNet_R1::INode* node) noexcept;

} // namespace CMFPDOM_TolvicNet_R2
