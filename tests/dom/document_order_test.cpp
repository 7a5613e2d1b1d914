/*
 * Checks that DocumentOrderLess works as a strict ordering over nodes and can drive std::sort. The
 * Ordered fixture builds a small tree with attributes on two levels, which its tests sort, compare
 * pair by pair and set against a detached node. The sibling tests use flat lists instead: one
 * stresses insertion at crowded places, the other the sheer number of children.
 */
#include "DomTestSupport.h"

#include "dom/DocumentOrder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

using namespace kovrin::test::dom;
using CMFPDOM_TolvicNet_R2::DocumentOrderLess;

// doc > r(@b, @a) > [x(@c) > y, z]
class Ordered : public testing::Test {
protected:
    void SetUp() override {
        doc->appendChild(r);
        r->setAttribute(DOMString("b"), DOMString("1"));
        r->setAttribute(DOMString("a"), DOMString("1"));
        r->appendChild(x);
        x->setAttribute(DOMString("c"), DOMString("1"));
        x->appendChild(y);
        r->appendChild(z);
    }
    // Hands the attribute out as a plain node, so that it can stand beside elements and the
    // document in one vector.
    SmartPtr<INode> attr(const SmartPtr<IElement>& e, const char* name) {
        return e->getAttributeNode(DOMString(name));
    }

    SmartPtr<IDocument> doc = newDocument();
    SmartPtr<IElement> r = element("r");
    SmartPtr<IElement> x = element("x");
    SmartPtr<IElement> y = element("y");
    SmartPtr<IElement> z = element("z");
};

TEST_F(Ordered, SortsIntoDocumentOrder) {
    // Attributes come after their element and before its children. Among themselves they go by
    // name: a precedes b although SetUp sets b first.
    const std::vector<SmartPtr<INode>> expected = {
        doc, r, attr(r, "a"), attr(r, "b"), x, attr(x, "c"), y, z};
    // Starting from the exact reverse puts every pair the wrong way round before the sort.
    std::vector<SmartPtr<INode>> nodes(expected.rbegin(), expected.rend());
    std::sort(nodes.begin(), nodes.end(), DocumentOrderLess());
    EXPECT_EQ(nodes, expected);
    for (const SmartPtr<INode>& n : expected)
        EXPECT_FALSE(DocumentOrderLess()(n, n));
}

TEST_F(Ordered, PairsAroundAttributes) {
    const DocumentOrderLess before;
    EXPECT_TRUE(before(r, attr(r, "a")));
    EXPECT_FALSE(before(attr(r, "a"), r));
    EXPECT_TRUE(before(attr(r, "b"), x));
    EXPECT_TRUE(before(attr(r, "a"), attr(r, "b")));
    EXPECT_TRUE(before(attr(r, "b"), attr(x, "c")));
    EXPECT_FALSE(before(attr(x, "c"), attr(r, "a")));
    EXPECT_TRUE(before(attr(x, "c"), z));
    EXPECT_FALSE(before(z, attr(x, "c")));
}

TEST_F(Ordered, SeparateTreesAreOrderedConsistently) {
    const SmartPtr<IElement> other = element("other");
    const DocumentOrderLess before;
    // Nodes without a common root still need an order: exactly one direction must hold, but which
    // one is left open.
    EXPECT_NE(before(y, other), before(other, y));
    // y and z share a tree, so both must fall on the same side of other; a tree may not be split
    // around a foreign node.
    EXPECT_EQ(before(y, other), before(z, other));
}

// Children put in at the front, at the end and again and again at one place
// in the middle, which uses up the room between two order keys.
TEST(DocumentOrderSiblings, FollowEveryKindOfInsertion) {
    const SmartPtr<IElement> parent = element("p");
    const SmartPtr<INode> left = parent->appendChild(element("c"));
    const SmartPtr<INode> right = parent->appendChild(element("c"));
    for (int i = 0; i < 100; ++i) {
        // Each new node lands directly before right, so the gap next to right is the one that
        // keeps shrinking.
        parent->insertBefore(element("c"), right);
        parent->insertBefore(element("c"), parent->getFirstChild());
        parent->appendChild(element("c"));
    }
    std::vector<SmartPtr<INode>> inOrder;
    for (SmartPtr<INode> child = parent->getFirstChild(); child; child = child->getNextSibling())
        inOrder.push_back(child);
    // The list holds 2 + 3 * 100 = 302 children. Each pair is compared in both directions, and i
    // == j covers a node against itself.
    for (std::size_t i = 0; i < inOrder.size(); ++i)
        for (std::size_t j = 0; j < inOrder.size(); ++j)
            ASSERT_EQ(DocumentOrderLess()(inOrder[i], inOrder[j]), i < j) << i << ' ' << j;
    EXPECT_TRUE(DocumentOrderLess()(left, right));
}

// Ordering siblings must not cost a walk along the list: sorting the
// children of a wide element stays quick.
TEST(DocumentOrderSiblings, SortWideElement) {
    const SmartPtr<IElement> parent = element("p");
    std::vector<SmartPtr<INode>> children;
    for (int i = 0; i < 20000; ++i)
        children.push_back(parent->appendChild(element("c")));
    // The append order kept in children is the expected result, and the fixed seed makes the
    // shuffle repeatable.
    std::vector<SmartPtr<INode>> shuffled = children;
    std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(7));
    std::sort(shuffled.begin(), shuffled.end(), DocumentOrderLess());
    EXPECT_EQ(shuffled, children);
}

} // namespace
