// What selections answer over the shapes the benchmarks measure, at their
// largest size: positional predicates over many siblings, the attributes of
// an element that holds many, and // over a deep chain.

#include "dom/CDocument.h"
#include "dom/interfaces/INodeList.h"
#include "tests/support/AdversarialShapes.h"

#include <gtest/gtest.h>

namespace {

using namespace rezaz_GrendTolvicNet_R1;
namespace shapes = kovrin::test;

// The expected texts, names and positions below are written out for this size, so changing it
// means changing them too.
constexpr std::size_t units = 100000;

// Answers the loaded element without appending it to the document. The result can be tested for
// null, which each test does before using it.
SmartPtr<IElement> load(const std::string& text) {
    return CMFPDOM_TolvicNet_R2::CDocument::create()->loadXmlString(DOMString(text), false);
}

// The texts count from 0 and XPath positions from 1, so b[50000] holds "49999", and last() - 1 is
// position 99999 with the text "99998".
TEST(ShapesSelection, PositionsAmongManySiblings) {
    const auto root = load(shapes::siblings(units));
    ASSERT_TRUE(root);
    const struct {
        const char* path;
        const char* text;
    } cases[] = {{"b[1]", "0"},
                 {"b[50000]", "49999"},
                 {"b[last()]", "99999"},
                 {"b[position() = last() - 1]", "99998"}};
    for (const auto& c : cases) {
        const auto found = root->selectNodes(DOMString(c.path), nullptr);
        ASSERT_EQ(found->getLength(), 1) << c.path;
        EXPECT_EQ(found->item(0)->getText(), c.text) << c.path;
    }
    // One position past the end answers an empty list, not an error.
    EXPECT_EQ(root->selectNodes(DOMString("b[100001]"), nullptr)->getLength(), 0);
}

TEST(ShapesSelection, AttributesOfAnElementThatHoldsMany) {
    const auto root = load(shapes::prefixedAttributes(units));
    ASSERT_TRUE(root);
    const auto found = root->selectNodes(DOMString("@*"), nullptr);
    ASSERT_EQ(found->getLength(), static_cast<std::int32_t>(units));
    // The first two and the last name together show that the attributes come in numbered order.
    EXPECT_EQ(found->item(0)->getNodeName(), "p:a0");
    EXPECT_EQ(found->item(1)->getNodeName(), "p:a1");
    EXPECT_EQ(found->item(found->getLength() - 1)->getNodeName(), "p:a99999");
}

// The engine's // leaves the document element out.
TEST(ShapesSelection, DescendantsOfADeepChain) {
    const auto root = load(shapes::deepChain(units));
    ASSERT_TRUE(root);
    const auto found = root->selectNodes(DOMString("//e"), nullptr);
    ASSERT_EQ(found->getLength(), static_cast<std::int32_t>(units - 1));
    // In document order the end of the chain comes last, and it alone has no child.
    EXPECT_FALSE(found->item(found->getLength() - 1)->hasChildNodes());
    // With the topmost e as level 1, //e starts at level 2 and each further step drops one more
    // level, so levels 4 to 100000 remain: 99997 nodes.
    EXPECT_EQ(root->selectNodes(DOMString("//e/e/e"), nullptr)->getLength(),
              static_cast<std::int32_t>(units - 3));
}

} // namespace
