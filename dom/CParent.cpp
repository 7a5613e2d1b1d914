#include "dom/CParent.h"

#include "dom/CAttr.h"
#include "dom/CElement.h"
#include "dom/CNodeList.h"
#include "dom/ChildParts.h"
#include "dom/ExactType.h"
#include "dom/interfaces/DOMException.h"

#include <iterator>
#include <vector>

namespace CMFPDOM_TolvicNet_R2 {

namespace hr = rezaz_GrendTolvicNet_R1;
using hr::INode;
using hr::SmartPtr;

CParent* asParent(INode* node) noexcept {
    if (!node)
        return nullptr;
    if (CElement* element = ofExactType<CElement>(node))
        return element;
    // Whoever walks an attribute's children sees its value node.
    if (CAttr* attr = ofExactType<CAttr>(node))
        return attr->makeValueNode() ? attr : nullptr;
    return dynamic_cast<CParent*>(node);
}

CParent::~CParent() {
    if (children_.empty())
        return;
    // A child whose last reference is ours gives up its own children before
    // it goes, so its destructor finds nothing to do: destroying a deep
    // chain is this loop, not a recursion as deep as the chain. The entries
    // move between lists by splicing, so the loop allocates nothing, and
    // each child learns that it has no parent when its turn comes: the
    // loop then touches every node once, in document order.
    ChildList doomed;
    doomed.splice(doomed.begin(), children_);
    while (!doomed.empty()) {
        ChildEntry& entry = doomed.front();
        doomed.pop_front();
        entry.link()->setParent(nullptr);
        CRefCounter& counter = entry.link()->counter();
        if (!counter.soleReference()) {
            entry.node()->release();
            continue;
        }
        if (CParent* parent = entry.link()->parentPart())
            doomed.splice(doomed.begin(), parent->children_);
        delete entry.node();
    }
}

bool CParent::isSelfOrAncestor(INode* node) {
    if (node == static_cast<INode*>(this))
        return true;
    // Only a node with children can be an ancestor; this keeps building a
    // tree downwards, one new leaf at a time, free of walks to the root.
    if (!node->hasChildNodes())
        return false;
    for (CParent* p = this; p;) {
        if (static_cast<INode*>(p) == node)
            return true;
        CChild* link = p->childPart();
        p = link ? link->parent() : nullptr;
    }
    return false;
}

SmartPtr<INode> CParent::insertBefore(SmartPtr<INode> newChild, SmartPtr<INode> refChild) {
    if (!newChild)
        return nullptr;
    CChild* link = asChild(newChild.get());
    if (!link)
        throw hr::DOMException<hr::DOM_E_HIERARCHY_REQUEST>();
    CChild* refLink = nullptr;
    if (refChild) {
        refLink = asChild(refChild.get());
        if (!refLink)
            throw hr::DOMException<hr::DOM_E_HIERARCHY_REQUEST>();
    }
    if (isSelfOrAncestor(newChild.get()))
        throw hr::DOMException<hr::DOM_E_HIERARCHY_REQUEST>();
    if (CParent* former = link->parent())
        static_cast<INode*>(former)->removeChild(newChild);
    if (refLink && refLink->parent() != this)
        throw hr::DOMException<hr::DOM_E_NOT_FOUND>();
    newChild->addRef(); // the list's own reference
    this->link(*link, refLink ? refLink->getPosition() : children_.end());
    return newChild;
}

void CParent::link(CChild& child, ChildList::iterator where) noexcept {
    ChildEntry& entry = child.entry();
    entry.order = orderBefore(where);
    children_.insert(where, entry);
    child.setParent(this);
}

void CParent::appendNew(CChild& child) noexcept {
    link(child, children_.end());
}

std::int64_t CParent::orderBefore(ChildList::iterator where) {
    // Keys are spaced so that insertions between two children rarely run
    // out of room; when they do, the list is numbered afresh.
    constexpr std::int64_t spacing = std::int64_t(1) << 20;
    if (children_.empty())
        return 0;
    if (where == children_.end())
        return children_.back().order + spacing;
    if (where == children_.begin())
        return where->order - spacing;
    auto before = std::prev(where);
    if (where->order - before->order < 2) {
        std::int64_t order = 0;
        for (ChildEntry& entry : children_)
            entry.order = (order += spacing);
    }
    return before->order + (where->order - before->order) / 2;
}

SmartPtr<INode> CParent::appendChild(SmartPtr<INode> newChild) {
    return insertBefore(std::move(newChild), nullptr);
}

SmartPtr<INode> CParent::replaceChild(SmartPtr<INode> newChild, SmartPtr<INode> oldChild) {
    insertBefore(newChild, oldChild);
    removeChild(oldChild);
    return oldChild;
}

SmartPtr<INode> CParent::removeChild(SmartPtr<INode> oldChild) {
    CChild* link = asChild(oldChild.get());
    if (!link)
        throw hr::DOMException<hr::DOM_E_HIERARCHY_REQUEST>();
    if (link->parent() != this)
        throw hr::DOMException<hr::DOM_E_NOT_FOUND>();
    children_.erase(link->getPosition());
    link->setParent(nullptr);
    oldChild->release(); // the list's reference; the caller's holder remains
    return oldChild;
}

SmartPtr<INode> CParent::getFirstChild() {
    return children_.empty() ? nullptr : SmartPtr<INode>(children_.front().node());
}

SmartPtr<INode> CParent::getLastChild() {
    return children_.empty() ? nullptr : SmartPtr<INode>(children_.back().node());
}

SmartPtr<hr::INodeList> CParent::getChildNodes() {
    std::vector<SmartPtr<INode>> nodes;
    for (const ChildEntry& entry : children_)
        nodes.emplace_back(entry.node());
    return CNodeList::create(std::move(nodes));
}

} // namespace CMFPDOM_TolvicNet_R2
