#pragma once
// The candidates of a node along each axis, in axis order: document order
// for the forward axes, nearest first for the reverse ones. Every walk is
// iterative and touches each node it passes a bounded number of times, so
// deep or wide trees cost time in proportion to what is visited and no
// stack.

#include "dom/CAttr.h"
#include "dom/CElement.h"
#include "dom/CNamedNodeMap.h"
#include "dom/CText.h"
#include "dom/ChildParts.h"
#include "dom/ExactType.h"
#include "dom/interfaces/INode.h"
#include "xpath/PathOperators.h"

#include <cstddef>
#include <iterator>
#include <type_traits>

namespace CMFPDOM_TolvicNet_R2::XPathParser2 {

namespace axes {

// Nodes are taken out of their holders: the tree keeps them alive while it
// is searched, and the engine counts no references of its own.
inline INode* firstChild(INode* node) {
    return node->getFirstChild().get();
}
inline INode* lastChild(INode* node) {
    return node->getLastChild().get();
}
inline INode* nextSibling(INode* node) {
    return node->getNextSibling().get();
}
inline INode* previousSibling(INode* node) {
    return node->getPreviousSibling().get();
}
inline INode* parent(INode* node) {
    return node->getParentNode().get();
}

// Whether the node's sibling and parent answers are those of its entry in
// the child list. An attribute answers neither, even where it is held in
// one.
inline bool followsItsEntry(INode* node) {
    if (ofExactType<CElement>(node) || ofExactType<CText>(node))
        return true;
    return dynamic_cast<CAttr*>(node) == nullptr;
}

// A visit may answer false to end the walk there. A visit of the
// descendants may take the node's depth below the top as well (1 for a
// child).
template <class Visit> bool visitOn(Visit& visit, INode* node, std::size_t depth) {
    if constexpr (std::is_invocable_v<Visit&, INode*, std::size_t>) {
        if constexpr (std::is_void_v<decltype(visit(node, depth))>) {
            visit(node, depth);
            return true;
        } else {
            return visit(node, depth);
        }
    } else if constexpr (std::is_void_v<decltype(visit(node))>) {
        visit(node);
        return true;
    } else {
        return visit(node);
    }
}

// The descendants of top in document order, from node on at depth, asked
// through the interface.
template <class Visit>
void descendantsFrom(INode* top, INode* node, std::size_t depth, Visit& visit) {
    while (node) {
        if (!visitOn(visit, node, depth))
            return;
        if (INode* child = firstChild(node)) {
            node = child;
            ++depth;
            continue;
        }
        while (node) {
            if (INode* sibling = nextSibling(node)) {
                node = sibling;
                break;
            }
            node = parent(node);
            --depth;
            if (node == top)
                node = nullptr;
        }
    }
}

// The descendants of top in document order. The child lists are walked
// directly, which counts no references and makes no virtual calls for the
// links; a node that answers otherwise than its entry hands the rest of the
// walk to the interface.
template <class Visit> void descendants(INode* top, Visit& visit) {
    CParent* const owner = asParent(top);
    if (!owner || owner->getChildList().empty())
        return;
    CParent* parent = owner;
    auto at = owner->getChildList().begin();
    std::size_t depth = 1;
    for (;;) {
        INode* node = at->node();
        if (!followsItsEntry(node)) {
            descendantsFrom(top, node, depth, visit);
            return;
        }
        if (!visitOn(visit, node, depth))
            return;
        CParent* below = at->link()->parentPart();
        if (below && !below->getChildList().empty()) {
            parent = below;
            at = below->getChildList().begin();
            ++depth;
            continue;
        }
        ++at;
        while (at == parent->getChildList().end()) {
            CChild* link = parent == owner ? nullptr : parent->childPart();
            if (!link)
                return;
            parent = link->parent();
            at = std::next(link->getPosition());
            --depth;
        }
    }
}

// The children of node in document order, walked as descendants() walks.
template <class Visit> void children(INode* node, Visit& visit) {
    CParent* const owner = asParent(node);
    if (!owner)
        return;
    for (ChildEntry& entry : owner->getChildList()) {
        visit(entry.node());
        if (!followsItsEntry(entry.node()))
            return;
    }
}

// The descendants of top in reverse document order.
template <class Visit> void descendantsReversed(INode* top, Visit& visit) {
    const auto deepestLast = [](INode* node) {
        while (INode* child = lastChild(node))
            node = child;
        return node;
    };
    INode* node = lastChild(top) ? deepestLast(top) : nullptr;
    while (node && node != top) {
        visit(node);
        if (INode* sibling = previousSibling(node))
            node = deepestLast(sibling);
        else
            node = parent(node);
    }
}

} // namespace axes

template <class Visit> void forEachOnAxis(Axis axis, INode* node, Visit& visit) {
    using namespace axes;
    switch (axis) {
    case Axis::Child:
        children(node, visit);
        return;
    case Axis::DescendantOrSelf:
        visit(node);
        [[fallthrough]];
    case Axis::Descendant:
        descendants(node, visit);
        return;
    case Axis::AncestorOrSelf:
        visit(node);
        [[fallthrough]];
    case Axis::Ancestor:
        for (INode* above = parent(node); above; above = parent(above))
            visit(above);
        return;
    case Axis::Parent:
        if (INode* above = parent(node))
            visit(above);
        return;
    case Axis::FollowingSibling:
        for (INode* sibling = nextSibling(node); sibling; sibling = nextSibling(sibling))
            visit(sibling);
        return;
    case Axis::PrecedingSibling:
        for (INode* sibling = previousSibling(node); sibling; sibling = previousSibling(sibling))
            visit(sibling);
        return;
    case Axis::Following:
        while (node) {
            if (INode* sibling = nextSibling(node)) {
                visit(sibling);
                descendants(sibling, visit);
                node = sibling;
            } else {
                node = parent(node);
            }
        }
        return;
    case Axis::Preceding:
        while (node) {
            if (INode* sibling = previousSibling(node)) {
                descendantsReversed(sibling, visit);
                visit(sibling);
                node = sibling;
            } else {
                node = parent(node);
            }
        }
        return;
    case Axis::Attribute:
        // Every attribute map is the object model's own. Its walk is taken
        // rather than its iterators: those read item(index), which starts
        // again from the first entry for each attribute.
        if (const auto map = node->getAttributes())
            if (const auto* entries = dynamic_cast<const CNamedNodeMap*>(map.get()))
                entries->forEachAttribute([&](CAttr& attr) { visit(&attr); });
        return;
    case Axis::Self:
        visit(node);
        return;
    case Axis::Namespace:
        return;
    }
}

} // namespace CMFPDOM_TolvicNet_R2::XPathParser2
