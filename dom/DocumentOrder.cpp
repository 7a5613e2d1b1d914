#include "dom/DocumentOrder.h"

#include "dom/CChild.h"
#include "dom/interfaces/IAttr.h"

#include <algorithm>
#include <functional>
#include <vector>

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

// The node and its ancestors, root first.
std::vector<SmartPtr<INode>> pathFromRoot(SmartPtr<INode> node) {
    std::vector<SmartPtr<INode>> path;
    for (; node; node = node->getParentNode())
        path.push_back(node);
    std::reverse(path.begin(), path.end());
    return path;
}

// Whether sibling a comes before sibling b, by the order keys of their
// entries. Nodes of other classes have none; their addresses at least keep
// the order consistent.
bool siblingBefore(INode* a, INode* b) {
    const CChild* linkA = asChild(a);
    const CChild* linkB = asChild(b);
    if (linkA && linkB)
        return linkA->siblingOrder() < linkB->siblingOrder();
    return std::less<INode*>()(a, b);
}

} // namespace

bool DocumentOrderLess::operator()(INode* a, INode* b) const {
    SmartPtr<INode> left(a);
    SmartPtr<INode> right(b);
    if (isAttribute(a)) {
        const SmartPtr<INode> ownerA = ownerOf(a);
        if (isAttribute(b)) {
            const SmartPtr<INode> ownerB = ownerOf(b);
            if (ownerA && ownerA == ownerB)
                return a->getNodeName() < b->getNodeName();
            if (ownerB)
                right = ownerB;
        } else if (ownerA == right) {
            return false;
        }
        if (ownerA)
            left = ownerA;
    } else if (isAttribute(b)) {
        const SmartPtr<INode> ownerB = ownerOf(b);
        if (ownerB.get() == a)
            return true;
        if (ownerB)
            right = ownerB;
    }

    const auto pathA = pathFromRoot(left);
    const auto pathB = pathFromRoot(right);
    if (pathA.front() != pathB.front())
        return std::less<INode*>()(pathA.front().get(), pathB.front().get());
    std::size_t level = 0;
    while (level < pathA.size() && level < pathB.size() && pathA[level] == pathB[level])
        ++level;
    if (level == pathB.size())
        return false;
    if (level == pathA.size())
        return true;
    return siblingBefore(pathA[level].get(), pathB[level].get());
}

} // namespace CMFPDOM_TolvicNet_R2
