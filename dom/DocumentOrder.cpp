#include "dom/DocumentOrder.h"

#include "dom/CChild.h"
#include "dom/CParent.h"
#include "dom/interfaces/IAttr.h"

#include <functional>

namespace CMFPDOM_TolvicNet_R2 {

namespace hr = rezaz_GrendTolvicNet_R1;
using hr::INode;
using hr::SmartPtr;

namespace {

bool isAttribute(INode* node) {
    return node->getNodeType() == hr::ATTRIBUTE_NODE;
}

// The element holding the attribute, or null when it is in no element.
SmartPtr<INode> ownerOf(INode* attr) {
    auto* asAttr = dynamic_cast<hr::IAttr*>(attr);
    return asAttr ? asAttr->getOwnerElement() : nullptr;
}

// A place on the way from a node up to its root: the node and its link part
// (null at the root). Parents outlive the links to them, so plain pointers
// do for the walk.
struct Place {
    INode* node;
    CChild* link;

    // An attribute answers no parent, whatever it is attached to.
    static Place of(INode* node) { return {node, isAttribute(node) ? nullptr : asChild(node)}; }
    Place parent() const {
        CParent* up = link ? link->parent() : nullptr;
        return up ? Place{up, up->childPart()} : Place{nullptr, nullptr};
    }
    std::size_t depth() const {
        std::size_t levels = 0;
        for (Place p = parent(); p.node; p = p.parent())
            ++levels;
        return levels;
    }
};

// Whether node a comes before node b, neither being an attribute in a map.
bool treeOrderLess(INode* a, INode* b) {
    Place x = Place::of(a);
    Place y = Place::of(b);
    const std::size_t depthA = x.depth();
    const std::size_t depthB = y.depth();
    for (std::size_t d = depthA; d > depthB; --d)
        x = x.parent();
    for (std::size_t d = depthB; d > depthA; --d)
        y = y.parent();
    // One is the other or an ancestor of it; an ancestor comes first.
    if (x.node == y.node)
        return depthA < depthB;
    while (x.parent().node != y.parent().node) {
        x = x.parent();
        y = y.parent();
    }
    // Different trees are ordered by the addresses of their roots.
    if (!x.parent().node)
        return std::less<INode*>()(x.node, y.node);
    return x.link->siblingOrder() < y.link->siblingOrder();
}

} // namespace

bool DocumentOrderLess::operator()(INode* a, INode* b) const {
    // An attribute in a map takes its element's place, just after it; these
    // hold the elements while they are compared.
    const bool attributeA = isAttribute(a);
    const bool attributeB = isAttribute(b);
    const SmartPtr<INode> ownerA = attributeA ? ownerOf(a) : nullptr;
    const SmartPtr<INode> ownerB = attributeB ? ownerOf(b) : nullptr;
    if (ownerA && ownerA == ownerB)
        return a->getNodeName() < b->getNodeName();
    if (ownerA && ownerA.get() == b)
        return false;
    if (ownerB && ownerB.get() == a)
        return true;
    return treeOrderLess(ownerA ? ownerA.get() : a, ownerB ? ownerB.get() : b);
}

} // namespace CMFPDOM_TolvicNet_R2
