#pragma once
// The part of a node that can have a parent. The link back to the parent is
// a plain pointer: the parent holds its children, never the other way round,
// and the parent's teardown clears the link. The part is data and plain
// functions only; the node classes answer INode's calls through it.

#include "dom/CRefCounter.h"
#include "dom/NodeTypes.h"
#include "dom/interfaces/INode.h"

#include <boost/intrusive/list.hpp>
#include <boost/intrusive/parent_from_member.hpp>

#include <cstdint>

namespace CMFPDOM_TolvicNet_R2 {

class CChild;
class CParent;

// A child's entry in its parent's list, kept inside the child itself: a
// node has at most one parent, so linking it allocates nothing. While
// linked, the entry holds one counted reference to the child for the
// parent. The link part lets the list be walked without casts, and the key
// grows along the list, so two siblings are ordered without a walk. The
// list keeps no count: every parent would carry one, and only a walk over
// the children (which counts them on the way) ever asks.
struct ChildEntry {
    boost::intrusive::list_member_hook<> hook;
    std::int64_t order = 0;

    // The child the entry lies in, as its link part and as a node: found
    // from the entry's place in it rather than stored, which keeps two
    // pointers out of every node (node() is defined in dom/ChildParts.h).
    CChild* link() const noexcept;
    inline rezaz_GrendTolvicNet_R1::INode* node() const noexcept;
};
using ChildList =
    boost::intrusive::list<ChildEntry,
                           boost::intrusive::member_hook<
                               ChildEntry, boost::intrusive::list_member_hook<>, &ChildEntry::hook>,
                           boost::intrusive::constant_time_size<false>>;

// The kinds of node that can have a parent. A link part knows its own, so
// the walks reach the node, its children and its count from the link
// without a table pointer in every link.
enum class ChildKind : std::uintptr_t { Element, Attribute, Text, Value };

class CChild {
public:
    explicit CChild(ChildKind kind) noexcept : parentAndKind_(static_cast<std::uintptr_t>(kind)) {}
    CChild(const CChild&) = delete;
    CChild& operator=(const CChild&) = delete;

    // The answers of INode's parent and sibling steps for the node.
    INodePtr getParent();
    INodePtr previousSibling();
    INodePtr nextSibling();

    CParent* parent() const noexcept {
        return reinterpret_cast<CParent*>(parentAndKind_ & ~kindMask);
    }
    void setParent(CParent* parent) noexcept {
        parentAndKind_ = reinterpret_cast<std::uintptr_t>(parent) | (parentAndKind_ & kindMask);
    }
    ChildKind kind() const noexcept { return static_cast<ChildKind>(parentAndKind_ & kindMask); }
    // The child's own entry; it is in its parent's list while it has a
    // parent.
    ChildEntry& entry() noexcept { return entry_; }
    ChildList::iterator getPosition() noexcept { return ChildList::s_iterator_to(entry_); }
    // Compares with a sibling's the way their places in the list compare.
    std::int64_t siblingOrder() const noexcept { return entry_.order; }

    // The node this is the link part of (defined in dom/ChildParts.h, as
    // are the two below).
    inline rezaz_GrendTolvicNet_R1::INode* node() noexcept;
    // The same node's list of children, for nodes that have one; lets the
    // tree walks go without casts.
    inline CParent* parentPart() noexcept;
    // The same node's reference count.
    inline CRefCounter& counter() noexcept;

protected:
    ~CChild() = default;

private:
    friend struct ChildEntry;

    // The kind lies in the low bits of the parent's address, which its
    // alignment leaves free.
    static constexpr std::uintptr_t kindMask = 3;

    std::uintptr_t parentAndKind_;
    ChildEntry entry_;
};

inline CChild* ChildEntry::link() const noexcept {
    return boost::intrusive::get_parent_from_member(const_cast<ChildEntry*>(this), &CChild::entry_);
}

// The link part of a node, or null for a node that cannot have a parent.
CChild* asChild(INode* node) noexcept;

} // namespace CMFPDOM_TolvicNet_R2
