// What a load answers for the shapes that once cost, or could cost, more
// than linear time, at the size the benchmarks take as their largest. A
// deep chain, a 20 MB text and 100,000 unprefixed attributes are in the
// large input tests.

#include "dom/CDocument.h"
#include "dom/interfaces/INamedNodeMap.h"
#include "tests/support/AdversarialShapes.h"

#include <gtest/gtest.h>

namespace {

using namespace rezaz_GrendTolvicNet_R1;
namespace shapes = kovrin::test;

// Names numbered from 0 end at 99999, which the lookups below rely on.
constexpr std::size_t units = 100000;

// Whitespace is dropped, so the counts below see no text nodes made of blanks.
SmartPtr<IElement> load(const std::string& text) {
    SmartPtr<ISmartPtr> created;
    CMFPDOM_TolvicNet_R2::createDocument(created);
    return SmartPtr<IDocument>(created)->loadXmlString(DOMString(text), false);
}

// Looks up the last attribute by its qualified name to show that its prefix was resolved and its
// value kept.
TEST(ShapesLoad, ManyPrefixedAttributes) {
    const auto root = load(shapes::prefixedAttributes(units));
    ASSERT_TRUE(root);
    EXPECT_EQ(root->getAttributes()->getLength(), static_cast<std::int32_t>(units));
    const auto last = root->getAttributeNode(DOMString("p:a99999"));
    ASSERT_TRUE(last);
    EXPECT_EQ(last->getNamespaceURI(), "urn:p");
    EXPECT_EQ(last->getValue(), "v");
}

// Declarations only bind prefixes: a hundred thousand of them leave the element's attribute map
// empty.
TEST(ShapesLoad, ManyDeclarationsMakeNoAttributes) {
    const auto root = load(shapes::namespaceDeclarations(units));
    ASSERT_TRUE(root);
    EXPECT_EQ(root->getNodeName(), "a");
    EXPECT_EQ(root->getAttributes()->getLength(), 0);
}

TEST(ShapesLoad, OutermostPrefixResolvesBelowADeclarationOnEveryLevel) {
    const auto root = load(shapes::declarationOnEveryLevel(units));
    ASSERT_TRUE(root);
    SmartPtr<INode> node = root;
    std::size_t levels = 1;
    // The assignment inside the condition lets node stop at the deepest element when child comes
    // back empty. Counting starts at 1 for the root, so units levels and the leaf give units + 1.
    for (SmartPtr<INode> child; (child = node->getFirstChild()); node = child)
        ++levels;
    EXPECT_EQ(levels, units + 1);
    // The leaf uses the prefix declared on the outermost level, which must still resolve below all
    // the declarations in between.
    EXPECT_EQ(node->getNodeName(), "p0:leaf");
    EXPECT_EQ(node->getNamespaceURI(), "urn:0");
}

TEST(ShapesLoad, ManySiblings) {
    const auto root = load(shapes::siblings(units));
    ASSERT_TRUE(root);
    std::size_t count = 0;
    for (SmartPtr<INode> child = root->getFirstChild(); child; child = child->getNextSibling())
        ++count;
    EXPECT_EQ(count, units);
    // The text of the last child shows that the siblings kept their order.
    EXPECT_EQ(root->getLastChild()->getText(), "99999");
}

// Compares the whole value and not just its length, so a piece lost or doubled would show.
TEST(ShapesLoad, LongAttributeValue) {
    const auto root = load(shapes::longAttributeValue(units));
    ASSERT_TRUE(root);
    EXPECT_EQ(root->getAttribute(DOMString("v")), std::string(units * shapes::pieceSize, 'x'));
}

// Each reference decodes to the two bytes C3 A9, which makes 200,000 bytes of text.
TEST(ShapesLoad, ManyCharacterReferences) {
    const auto root = load(shapes::characterReferences(units));
    ASSERT_TRUE(root);
    std::string expected;
    for (std::size_t i = 0; i < units; ++i)
        expected += "\xC3\xA9";
    EXPECT_EQ(root->getText(), expected);
}

// Both names are 100,000 characters long, and the attribute must still be found by its full name.
TEST(ShapesLoad, LongNames) {
    const auto root = load(shapes::longNames(units));
    ASSERT_TRUE(root);
    EXPECT_EQ(root->getNodeName(), std::string(units, 'e'));
    EXPECT_EQ(root->getAttribute(DOMString(std::string(units, 'n'))), "1");
}

} // namespace
