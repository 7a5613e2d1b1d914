#pragma once
// The part of a node that holds an ordered list of children. Each child
// knows its own entry, so sibling steps, insertion before a child and
// removal take constant time.

#include "dom/CChild.h"
#include "dom/NodeTypes.h"
#include "dom/interfaces/INodeList.h"

namespace CMFPDOM_TolvicNet_R2 {

class CParent : public virtual rezaz_GrendTolvicNet_R1::INode {
public:
    CParent() = default;
    CParent(const CParent&) = delete;
    CParent& operator=(const CParent&) = delete;
    // Detaches every child; children held elsewhere live on without a parent.
    // A child that goes with its parent has already given up its own
    // children when its destructor runs.
    ~CParent() override;

    INodePtr insertBefore(INodePtr newChild, INodePtr refChild) override;
    INodePtr replaceChild(INodePtr newChild, INodePtr oldChild) override;
    INodePtr removeChild(INodePtr oldChild) override;
    INodePtr appendChild(INodePtr newChild) override;
    INodePtr getFirstChild() override;
    INodePtr getLastChild() override;
    bool hasChildNodes() override { return !children_.empty(); }
    SmartPtr<rezaz_GrendTolvicNet_R1::INodeList> getChildNodes() override;

    ChildList& getChildList() noexcept { return children_; }
    // Appends a node made just now, without parent or children, taking
    // over the caller's reference to it: none of insertBefore's checks can
    // fail for such a node, so the builder of a tree skips them.
    void appendNew(CChild& link) noexcept;
    // The same node's link to its own parent, for nodes that can have one.
    virtual CChild* childPart() noexcept { return nullptr; }

private:
    // The order key of a new entry placed before where.
    std::int64_t orderBefore(ChildList::iterator where);
    // Puts the detached child's entry before where; the list then holds
    // the reference the caller gives it.
    void link(CChild& child, ChildList::iterator where) noexcept;
    // Whether node is this parent or one of its ancestors.
    bool isSelfOrAncestor(INode* node);

    ChildList children_;
};

// The child-list part of a node, or null for a node that cannot have
// children (and for an attribute whose value node cannot be allocated).
CParent* asParent(rezaz_GrendTolvicNet_R1::INode* node) noexcept;

} // namespace CMFPDOM_TolvicNet_R2
