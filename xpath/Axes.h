#pragma once
// The candidates of a node along each axis, in axis order: document order
// for the forward axes, nearest first for the reverse ones. Every walk is
// iterative and touches each node it passes a bounded number of times, so
// deep or wide trees cost time in proportion to what is visited and no
// stack.

#include "dom/CAttr.h"
#include "dom/CElement.h"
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

// part as Exact when that is its node's complete class, otherwise null,
// for a node part with a table of its own: that table names the complete
// class, so nothing else of the node is read (a node's parts may lie on
// different cache lines).
template <class Exact, class Part> Exact* exactly(Part* part) noexcept {
    return &typeid(*part) == &typeid(Exact) ? static_cast<Exact*>(part) : nullptr;
}

// The same for a link part, which has no table: its kind names the class
// that holds it, whose table is asked. The walks read the link part of
// every node anyway, and the holder's table pointer lies a few bytes
// before it.
template <class Exact> Exact* exactlyFromLink(CChild& link) noexcept {
    return withNodeOf(link, [](auto* holder) -> Exact* {
        using Holder = std::remove_pointer_t<decltype(holder)>;
        if constexpr (std::is_base_of_v<Holder, Exact>)
            return exactly<Exact>(holder);
        else
            return nullptr;
    });
}

// A node as a walk meets it.
struct Met {
    // The node, when it is exactly one of the object model's elements;
    // its interface is then only found where it is asked for.
    CElement* element;
    // The node, when it is not.
    INode* other;
    // Below the top of the walk: 1 for a child.
    std::size_t depth;

    INode* node() const noexcept { return element ? element : other; }
};

// A node in a child list, with what the walks of those lists need of it.
struct Listed {
    Met met;
    // Its own child list, for a node that can have one.
    CParent* children;
    // Whether its sibling and parent answers are those of its entry. An
    // attribute answers neither, even where it is held in one.
    bool followsItsEntry;
};

// Everything is found from the entry's link part, which the next entry's
// address is read from in any case; elements and text nodes, nearly every
// node of a tree, are known by their class without a call.
inline Listed meet(const ChildEntry& entry, std::size_t depth) {
    CChild* const link = entry.link();
    if (CElement* element = exactlyFromLink<CElement>(*link))
        return {{element, nullptr, depth}, element, true};
    if (CText* text = exactlyFromLink<CText>(*link))
        return {{nullptr, text, depth}, nullptr, true};
    INode* const node = entry.node();
    return {{nullptr, node, depth}, link->parentPart(), dynamic_cast<CAttr*>(node) == nullptr};
}

// The link part of a node with children, or null once a walk up from its
// children ends there.
inline CChild* linkOf(CParent* parent) noexcept {
    if (CElement* element = exactly<CElement>(parent))
        return element;
    return parent->childPart();
}

// A visit may answer false to end the walk there. A visit of the nodes in
// child lists may take all that the walk knows of the node.
template <class Visit> bool visitOn(Visit& visit, const Met& met) {
    if constexpr (std::is_invocable_v<Visit&, const Met&>) {
        if constexpr (std::is_void_v<decltype(visit(met))>) {
            visit(met);
            return true;
        } else {
            return visit(met);
        }
    } else if constexpr (std::is_void_v<decltype(visit(met.node()))>) {
        visit(met.node());
        return true;
    } else {
        return visit(met.node());
    }
}

// The descendants of top in document order, from node on at depth, asked
// through the interface.
template <class Visit>
void descendantsFrom(INode* top, INode* node, std::size_t depth, Visit& visit) {
    while (node) {
        if (!visitOn(visit, Met{ofExactType<CElement>(node), node, depth}))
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

// The descendants of top in document order, walked through the child lists
// directly, which counts no references and makes no virtual calls for the
// links. The walk stops at a node that answers otherwise than its entry
// and answers that node, not visited; otherwise it answers a null node.
template <class Visit> Met listedDescendants(INode* top, Visit& visit) {
    CParent* const owner = asParent(top);
    if (!owner || owner->getChildList().empty())
        return {};
    CParent* parent = owner;
    auto at = owner->getChildList().begin();
    std::size_t depth = 1;
    for (;;) {
        const Listed listed = meet(*at, depth);
        if (!listed.followsItsEntry)
            return listed.met;
        if (!visitOn(visit, listed.met))
            return {};
        if (listed.children && !listed.children->getChildList().empty()) {
            parent = listed.children;
            at = parent->getChildList().begin();
            ++depth;
            continue;
        }
        ++at;
        while (at == parent->getChildList().end()) {
            CChild* link = parent == owner ? nullptr : linkOf(parent);
            if (!link)
                return {};
            parent = link->parent();
            at = std::next(link->getPosition());
            --depth;
        }
    }
}

// The descendants of top in document order: through the child lists, and
// from a node that answers otherwise than its entry on through the
// interface.
template <class Visit> void descendants(INode* top, Visit& visit) {
    const Met rest = listedDescendants(top, visit);
    if (rest.node())
        descendantsFrom(top, rest.node(), rest.depth, visit);
}

// The children of node in document order, walked as descendants() walks.
template <class Visit> void children(INode* node, Visit& visit) {
    CParent* const owner = asParent(node);
    if (!owner)
        return;
    for (const ChildEntry& entry : owner->getChildList()) {
        const Listed listed = meet(entry, 1);
        if (!visitOn(visit, listed.met) || !listed.followsItsEntry)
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
        // Only elements have attributes. Their own walk is taken rather
        // than the map's iterators: those read item(index), which starts
        // again from the first entry for each attribute, and asking for the
        // map would make one for every element without.
        if (const auto* element = dynamic_cast<const CElement*>(node))
            element->forEachAttribute([&](CAttr& attr) { visit(&attr); });
        return;
    case Axis::Self:
        visit(node);
        return;
    case Axis::Namespace:
        return;
    }
}

} // namespace CMFPDOM_TolvicNet_R2::XPathParser2
