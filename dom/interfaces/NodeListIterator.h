#pragma once
// Walks a node list or an attribute map by index: dereferencing asks the
// container for item(index), and two iterators are equal when their indexes
// are.

#include "dom/interfaces/SmartPtr.h"

#include <cstddef>
#include <cstdint>
#include <iterator>

namespace rezaz_GrendTolvicNet_R1 {

class INode;
class INodeList;
class INamedNodeMap;

class NodeListIterator {
public:
    using iterator_category = std::input_iterator_tag;
    using value_type = SmartPtr<INode>;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = SmartPtr<INode>;

    NodeListIterator(INodeList* list, std::int32_t index) noexcept : list_(list), index_(index) {}
    NodeListIterator(INamedNodeMap* map, std::int32_t index) noexcept : map_(map), index_(index) {}

    SmartPtr<INode> operator*() const;
    NodeListIterator& operator++() noexcept {
        ++index_;
        return *this;
    }
    NodeListIterator operator++(int) noexcept {
        NodeListIterator before = *this;
        ++index_;
        return before;
    }
    std::int32_t index() const noexcept { return index_; }

    friend bool operator==(const NodeListIterator& a, const NodeListIterator& b) noexcept {
        return a.index_ == b.index_;
    }
    friend bool operator!=(const NodeListIterator& a, const NodeListIterator& b) noexcept {
        return a.index_ != b.index_;
    }

private:
    // Exactly one of the two containers is set.
    INodeList* list_ = nullptr;
    INamedNodeMap* map_ = nullptr;
    std::int32_t index_ = 0;
};

} // namespace rezaz_GrendTolvicNet_R1
