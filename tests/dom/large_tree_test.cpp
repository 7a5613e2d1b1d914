// Trees come from device replies: a chain a million levels deep, or a
// million children under one element, must be handled without exhausting
// the stack or taking quadratic time.

#include "DomTestSupport.h"

#include "dom/DocumentOrder.h"

#include <gtest/gtest.h>

namespace {

using namespace kovrin::test::dom;

constexpr int million = 1000000;

// A chain a million elements deep; each level but the last also holds one
// text node. Built once for the tests that only read it.
SmartPtr<IElement> buildChain(SmartPtr<INode>& deepest) {
    const SmartPtr<IDocument> doc = newDocument();
    SmartPtr<IElement> root = doc->createElement(DOMString("e"));
    deepest = root;
    for (int level = 1; level < million; ++level) {
        // The text goes in before the next element, so the element is the last child and a walk by
        // getLastChild runs down the whole chain.
        deepest->appendChild(doc->createTextNode(DOMString("x")));
        // appendChild answers the child it added, which moves deepest down one level. Starting at
        // 1 gives a million elements and 999,999 texts.
        deepest = deepest->appendChild(doc->createElement(DOMString("e")));
    }
    return root;
}

class DeepChain : public testing::Test {
protected:
    static void SetUpTestSuite() { root = buildChain(leaf); }
    // Without this the static pointers would keep the tree until the program exits.
    static void TearDownTestSuite() {
        root = nullptr;
        leaf = nullptr;
    }

    static SmartPtr<IElement> root;
    static SmartPtr<INode> leaf;
};

SmartPtr<IElement> DeepChain::root;
SmartPtr<INode> DeepChain::leaf;

TEST_F(DeepChain, IsWalkedBothWays) {
    int down = 1;
    // The assignment is the loop condition, so the walk ends at the first null; the starting node
    // is already counted by down = 1.
    for (SmartPtr<INode> n = root; (n = n->getLastChild());)
        ++down;
    int up = 1;
    for (SmartPtr<INode> n = leaf; (n = n->getParentNode());)
        ++up;
    EXPECT_EQ(down, million);
    EXPECT_EQ(up, million);
    EXPECT_TRUE(CMFPDOM_TolvicNet_R2::DocumentOrderLess()(root, leaf));
    // Putting the root under its own descendant would close a cycle. The refusal must leave the
    // shared tree as it was, because the other tests of the suite read it too.
    EXPECT_EQ(codeOf([&] { leaf->appendChild(root); }), DOM_E_HIERARCHY_REQUEST);
}

TEST_F(DeepChain, GivesItsText) {
    EXPECT_EQ(root->getText().size(), static_cast<std::size_t>(million - 1));
}

TEST_F(DeepChain, IsCloned) {
    const SmartPtr<INode> copy = root->cloneNode(true);
    EXPECT_EQ(copy->getText(), root->getText());
    // One count is the static pointer and the other the parent's; a third would mean that the
    // clone had kept a source node.
    EXPECT_EQ(leaf->getRefCount(), 2);
}

TEST_F(DeepChain, IsSerialised) {
    // A level with a text takes the 8 bytes of <e>x</e>, the last one the 4 of <e/>. Two levels
    // give <e>x<e/></e>, which is 12 = 2 * 8 - 4.
    EXPECT_EQ(root->getXml().size(), static_cast<std::size_t>(million) * 8 - 4);
}

TEST(DeepChainOwnership, IsDestroyedFromItsRootWhileALeafLivesOn) {
    SmartPtr<INode> leaf;
    SmartPtr<IElement> root = buildChain(leaf);
    // This drops the last outside hold on the root, so the release runs down the whole chain; the
    // leaf survives through the test's own pointer.
    root = nullptr;
    EXPECT_EQ(leaf->getParentNode(), nullptr);
    EXPECT_EQ(leaf->getRefCount(), 1);
}

TEST(WideTree, MillionChildren) {
    const SmartPtr<IDocument> doc = newDocument();
    SmartPtr<IElement> parent = doc->createElement(DOMString("p"));
    for (int i = 0; i < million; ++i)
        parent->appendChild(doc->createTextNode(DOMString("x")));
    EXPECT_EQ(parent->getChildNodes()->getLength(), million);
    EXPECT_EQ(parent->getText().size(), static_cast<std::size_t>(million));
    const SmartPtr<INode> copy = parent->cloneNode(true);
    const SmartPtr<INode> first = parent->getFirstChild();
    const SmartPtr<INode> last = parent->getLastChild();
    EXPECT_TRUE(CMFPDOM_TolvicNet_R2::DocumentOrderLess()(first, last));
    parent->removeChild(last);
    parent = nullptr;
    EXPECT_EQ(first->getParentNode(), nullptr);
    // The source has lost a child and its parent by now, so a full count shows that the copy has
    // children of its own.
    EXPECT_EQ(copy->getChildNodes()->getLength(), million);
}

} // namespace
