#pragma once
// The node, children and count of a link part, found from the kind it
// knows: the node classes must be complete here, so the walks that step
// through links include this header rather than the link part's own.

#include "dom/CAttr.h"
#include "dom/CChild.h"
#include "dom/CElement.h"
#include "dom/CLeaf.h"
#include "dom/CText.h"

#include <type_traits>

namespace CMFPDOM_TolvicNet_R2 {

static_assert(alignof(CParent) > 3,
              "a link part's kind needs two free bits of its parent's address");

// Answers f(node) for the node of a link part, as the class of its kind.
template <class F> decltype(auto) withNodeOf(CChild& link, F f) noexcept {
    switch (link.kind()) {
    case ChildKind::Element:
        return f(static_cast<CElement*>(&link));
    case ChildKind::Attribute:
        return f(static_cast<CAttr*>(&link));
    case ChildKind::Text:
        return f(static_cast<CText*>(&link));
    case ChildKind::Value:
        break;
    }
    return f(static_cast<CLeaf<rezaz_GrendTolvicNet_R1::INode>*>(&link));
}

inline rezaz_GrendTolvicNet_R1::INode* CChild::node() noexcept {
    return withNodeOf(*this, [](auto* node) -> rezaz_GrendTolvicNet_R1::INode* { return node; });
}

inline CParent* CChild::parentPart() noexcept {
    return withNodeOf(*this, [](auto* node) -> CParent* {
        if constexpr (std::is_base_of_v<CParent, std::remove_pointer_t<decltype(node)>>)
            return node;
        else
            return nullptr;
    });
}

inline CRefCounter& CChild::counter() noexcept {
    return withNodeOf(*this, [](auto* node) -> CRefCounter& { return *node; });
}

inline rezaz_GrendTolvicNet_R1::INode* ChildEntry::node() const noexcept {
    return link()->node();
}

} // namespace CMFPDOM_TolvicNet_R2
