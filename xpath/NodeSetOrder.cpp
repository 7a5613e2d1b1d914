#include "xpath/NodeSetOrder.h"

#include "dom/interfaces/IAttr.h"

#include <algorithm>
#include <cstddef>
#include <unordered_map>

namespace CMFPDOM_TolvicNet_R2::XPathParser2 {

using rezaz_GrendTolvicNet_R1::ATTRIBUTE_NODE;
using rezaz_GrendTolvicNet_R1::IAttr;
using rezaz_GrendTolvicNet_R1::SmartPtr;

namespace {

constexpr std::size_t none = static_cast<std::size_t>(-1);

// The nodes of the set together with their ancestors, as a tree: children
// are the entries below one parent (siblings of each other), attributes the
// entries of an element's attribute map.
class OrderTree {
public:
    explicit OrderTree(const std::set<INode*>& members);
    std::vector<INode*> members() const;

private:
    struct Entry {
        explicit Entry(INode* n) : node(n) {}
        INode* node;
        bool member = false;
        std::vector<std::size_t> children;
        std::vector<std::size_t> attributes;
    };

    std::size_t entryOf(INode* node);
    void orderSiblings(std::vector<std::size_t>& siblings) const;
    void orderAttributes(std::vector<std::size_t>& attributes) const;

    std::vector<Entry> entries_;
    std::unordered_map<INode*, std::size_t> index_;
    std::vector<std::size_t> roots_;
};

OrderTree::OrderTree(const std::set<INode*>& members) {
    index_.reserve(members.size() * 2);
    for (INode* node : members)
        entries_[entryOf(node)].member = true;
    // Roots are the tops of different trees, which go by address.
    std::sort(roots_.begin(), roots_.end(),
              [this](std::size_t a, std::size_t b) { return entries_[a].node < entries_[b].node; });
    for (Entry& entry : entries_) {
        orderSiblings(entry.children);
        orderAttributes(entry.attributes);
    }
}

// Finds the entry of node, adding it and the ancestors not yet present. An
// attribute hangs below its owner element.
std::size_t OrderTree::entryOf(INode* node) {
    const auto found = index_.find(node);
    if (found != index_.end())
        return found->second;
    const std::size_t first = entries_.size();
    std::size_t below = first;
    entries_.emplace_back(node);
    index_.emplace(node, first);
    for (;;) {
        INode* lower = entries_[below].node;
        const bool attribute = lower->getNodeType() == ATTRIBUTE_NODE;
        SmartPtr<INode> parent;
        if (attribute) {
            if (SmartPtr<IAttr> attr{SmartPtr<INode>(lower)})
                parent = attr->getOwnerElement();
        } else {
            parent = lower->getParentNode();
        }
        if (!parent) {
            roots_.push_back(below);
            return first;
        }
        std::size_t above;
        const auto known = index_.find(parent.get());
        const bool isNew = known == index_.end();
        if (isNew) {
            above = entries_.size();
            entries_.emplace_back(parent.get());
            index_.emplace(parent.get(), above);
        } else {
            above = known->second;
        }
        Entry& upper = entries_[above];
        (attribute ? upper.attributes : upper.children).push_back(below);
        if (!isNew)
            return first;
        below = above;
    }
}

// Walks the sibling list forward and backward from every sibling at once
// until each has met its neighbour, so the cost is the run of siblings that
// the set spans, not the pairwise comparison of all of them.
void OrderTree::orderSiblings(std::vector<std::size_t>& siblings) const {
    const std::size_t count = siblings.size();
    if (count < 2)
        return;
    std::unordered_map<INode*, std::size_t> place;
    place.reserve(count * 2);
    for (std::size_t i = 0; i < count; ++i)
        place.emplace(entries_[siblings[i]].node, i);
    std::vector<INode*> forward(count), backward(count);
    std::vector<std::size_t> next(count, none), previous(count, none);
    for (std::size_t i = 0; i < count; ++i)
        forward[i] = backward[i] = entries_[siblings[i]].node;
    std::size_t links = 0;
    const auto link = [&](std::size_t before, std::size_t after) {
        if (next[before] == none)
            ++links;
        next[before] = after;
        previous[after] = before;
        forward[before] = nullptr;
        backward[after] = nullptr;
    };
    // Backward walks start one step late: in a dense set every forward
    // walk meets its neighbour at once, and none of them is needed. The
    // links grow inside link().
    bool first = true;
    while (links < count - 1) {
        for (std::size_t i = 0; i < count; ++i) {
            if (forward[i]) {
                forward[i] = forward[i]->getNextSibling().get();
                const auto met = forward[i] ? place.find(forward[i]) : place.end();
                if (met != place.end())
                    link(i, met->second);
            }
            if (backward[i] && !first) {
                backward[i] = backward[i]->getPreviousSibling().get();
                const auto met = backward[i] ? place.find(backward[i]) : place.end();
                if (met != place.end())
                    link(met->second, i);
            }
        }
        first = false;
    }
    std::size_t at = 0;
    while (previous[at] != none)
        at = previous[at];
    std::vector<std::size_t> ordered;
    ordered.reserve(count);
    for (; at != none; at = next[at])
        ordered.push_back(siblings[at]);
    siblings.swap(ordered);
}

// An element's attributes go in byte order of their qualified names, the
// order of the attribute map.
void OrderTree::orderAttributes(std::vector<std::size_t>& attributes) const {
    if (attributes.size() < 2)
        return;
    std::vector<std::pair<DOMString, std::size_t>> named;
    named.reserve(attributes.size());
    for (std::size_t entry : attributes)
        named.emplace_back(entries_[entry].node->getNodeName(), entry);
    std::sort(named.begin(), named.end());
    for (std::size_t i = 0; i < named.size(); ++i)
        attributes[i] = named[i].second;
}

std::vector<INode*> OrderTree::members() const {
    std::vector<INode*> ordered;
    std::vector<std::size_t> pending(roots_.rbegin(), roots_.rend());
    while (!pending.empty()) {
        const Entry& entry = entries_[pending.back()];
        pending.pop_back();
        if (entry.member)
            ordered.push_back(entry.node);
        // An element's attributes come after it and before its children.
        pending.insert(pending.end(), entry.children.rbegin(), entry.children.rend());
        pending.insert(pending.end(), entry.attributes.rbegin(), entry.attributes.rend());
    }
    return ordered;
}

} // namespace

std::vector<INode*> inDocumentOrder(const std::set<INode*>& nodes) {
    if (nodes.size() < 2)
        return std::vector<INode*>(nodes.begin(), nodes.end());
    return OrderTree(nodes).members();
}

} // namespace CMFPDOM_TolvicNet_R2::XPathParser2
