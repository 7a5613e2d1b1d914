// Inputs far larger than any reply: they must load without exhausting the
// stack. (Their speed is watched by the load benchmark, not here.)

#include "dom/CDocument.h"
#include "dom/interfaces/INamedNodeMap.h"

#include <gtest/gtest.h>

namespace {

using namespace rezaz_GrendTolvicNet_R1;

// Loads with whitespace dropped, each time through a new document.
SmartPtr<IElement> load(const std::string& text) {
    SmartPtr<ISmartPtr> created;
    CMFPDOM_TolvicNet_R2::createDocument(created);
    return SmartPtr<IDocument>(created)->loadXmlString(DOMString(text), false);
}

TEST(LargeInput, MillionElementsDeep) {
    constexpr int depth = 1000000;
    std::string text;
    // Each level takes seven bytes, three for the start tag and four for the end tag.
    text.reserve(7 * depth);
    for (int i = 0; i < depth; ++i)
        text += "<a>";
    for (int i = 0; i < depth; ++i)
        text += "</a>";
    const auto root = load(text);
    ASSERT_TRUE(root);
    int levels = 0;
    // Walks down in a loop, so the test itself needs no stack for the depth.
    for (SmartPtr<INode> node = root; node; node = node->getFirstChild())
        ++levels;
    EXPECT_EQ(levels, depth);
}

// The text is 20,971,520 bytes long and the reference adds one more once decoded. The size of the
// first child shows that text and reference end up in one node.
TEST(LargeInput, TwentyMegabytesOfText) {
    const std::string data(20 << 20, 'x');
    const auto root = load("<a>" + data + "&amp;</a>");
    ASSERT_TRUE(root);
    EXPECT_EQ(root->getFirstChild()->getNodeValue().size(), data.size() + 1);
}

// Each value repeats the number in its name, so the last lookup also shows that names and values
// stayed paired.
TEST(LargeInput, HundredThousandAttributes) {
    constexpr int count = 100000;
    std::string text = "<a";
    for (int i = 0; i < count; ++i)
        text += " n" + std::to_string(i) + "=\"" + std::to_string(i) + "\"";
    const auto root = load(text + "/>");
    ASSERT_TRUE(root);
    EXPECT_EQ(root->getAttributes()->getLength(), count);
    EXPECT_EQ(root->getAttribute(DOMString("n99999")), "99999");
}

} // namespace
