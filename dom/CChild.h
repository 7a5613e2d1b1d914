#pragma once
// The part of a node that can have a parent. The link back to the parent is
// a plain pointer: the parent holds its children, never the other way round,
// and the parent clears the link before it goes away.

#include "dom/NodeTypes.h"
#include "dom/interfaces/INode.h"

#include <cstdint>
#include <list>

namespace CMFPDOM_TolvicNet_R2 {

class CChild;
class CParent;

// One entry of a parent's child list: the counted reference that keeps the
// child alive, its link part, so the list is walked without casts, and a key
// that grows along the list, so two siblings are ordered without a walk.
struct ChildEntry {
    INodePtr node;
    CChild* link;
    std::int64_t order;
};
using ChildList = std::list<ChildEntry>;

class CChild : public virtual rezaz_GrendTolvicNet_R1::INode {
public:
    INodePtr getParentNode() override { return getParent(); }
    INodePtr getPreviousSibling() override;
    INodePtr getNextSibling() override;

    INodePtr getParent();
    CParent* parent() const noexcept { return parent_; }
    void setParent(CParent* parent) noexcept { parent_ = parent; }
    // The child's own entry in its parent's list; meaningful while it has a
    // parent.
    ChildList::iterator getPosition() const noexcept { return position_; }
    void setPosition(ChildList::iterator position) noexcept { position_ = position; }
    // Compares with a sibling's the way their places in the list compare.
    std::int64_t siblingOrder() const noexcept { return position_->order; }
    // The same node's list of children, for nodes that have one; lets the
    // tree walks go without casts.
    virtual CParent* parentPart() noexcept { return nullptr; }

private:
    CParent* parent_ = nullptr;
    ChildList::iterator position_{};
};

// The link part of a node, or null for a node that cannot have a parent.
CChild* asChild(INode* node) noexcept;

} // namespace CMFPDOM_TolvicNet_R2
