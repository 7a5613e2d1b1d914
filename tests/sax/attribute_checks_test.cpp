// What a load answers for the attribute mistakes a device may send, and
// which mistake is reported when one start tag holds several: the reader's
// undeclared prefixes end the load before the builder sees any attribute,
// and the builder then refuses the first attribute, in document order, that
// clashes with an earlier one. The same answers hold far into a long list.

#include "dom/CDocument.h"
#include "dom/interfaces/DOMException.h"
#include "dom/interfaces/INamedNodeMap.h"
#include "tests/support/AdversarialShapes.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace rezaz_GrendTolvicNet_R1;

// "null" when the load answers nothing, "namespace" when it throws the
// object model's namespace error, otherwise the root's attributes in map
// order as name=value, joined by blanks.
std::string outcome(const std::string& text) {
    SmartPtr<ISmartPtr> created;
    CMFPDOM_TolvicNet_R2::createDocument(created);
    SmartPtr<IElement> root;
    try {
        root = SmartPtr<IDocument>(created)->loadXmlString(DOMString(text), false);
    } catch (const IDOMException& e) {
        return e.getCode() == DOM_E_NAMESPACE ? "namespace" : "other DOM error";
    }
    if (!root)
        return "null";
    std::string shown;
    const auto map = root->getAttributes();
    for (std::int32_t i = 0; i < map->getLength(); ++i) {
        const auto a = map->item(i);
        shown += (i ? " " : "") + a->getNodeName().str() + "=" + a->getNodeValue().str();
    }
    return shown;
}

// Many prefixed attributes that do not clash, each in a namespace of its own.
std::string filler(int count) {
    return kovrin::test::repeated(
        "", static_cast<std::size_t>(count),
        [](const std::string& n) {
            return " xmlns:f" + n + "=\"urn:f" + n + "\" f" + n + ":v=\"" + n + "\"";
        },
        "");
}

struct Case {
    const char* what;
    std::string text;
    std::string expected;
};

class AttributeChecks : public testing::TestWithParam<Case> {};

TEST_P(AttributeChecks, AnswerAsTheyAlwaysHave) {
    EXPECT_EQ(outcome(GetParam().text), GetParam().expected);
}

const std::string manyDeclared = filler(20000);

INSTANTIATE_TEST_SUITE_P(
    Cases, AttributeChecks,
    testing::Values(
        Case{"unprefixed duplicate: the later value wins", "<a x='1' x='2'/>", "x=2"},
        Case{"prefixed duplicate", "<a xmlns:p='u' p:x='1' p:x='2'/>", "namespace"},
        Case{"one expanded name through two prefixes",
             "<a xmlns:p='u' xmlns:q='u' p:x='1' q:x='2'/>", "namespace"},
        Case{"one local name in two namespaces", "<a xmlns:p='u' xmlns:q='v' p:x='1' q:x='2'/>",
             "p:x=1 q:x=2"},
        Case{"unprefixed and prefixed local name", "<a xmlns:p='u' x='1' p:x='2'/>", "p:x=2 x=1"},
        Case{"undeclared prefix", "<a p:x='1'/>", "null"},
        Case{"prefix bound to no namespace", "<a xmlns:p='' p:x='1'/>", "namespace"},
        Case{"undeclared prefix after a duplicate is reported first",
             "<a xmlns:p='u' p:x='1' p:x='2' q:y='3'/>", "null"},
        Case{"duplicate before a later expanded-name clash",
             "<a xmlns:p='u' xmlns:q='u' p:x='1' p:x='2' q:y='3' p:y='4'/>", "namespace"},
        Case{"expanded-name clash far into a long list",
             "<a xmlns:p='u' xmlns:q='u' p:x='1'" + manyDeclared + " q:x='2'/>", "namespace"},
        Case{"duplicate far into a long list", "<a" + manyDeclared + " f0:v='again'/>",
             "namespace"},
        Case{"undeclared prefix far into a long list", "<a" + manyDeclared + " g:v='1'/>", "null"}),
    [](const testing::TestParamInfo<Case>& info) { return std::to_string(info.index); });

TEST(AttributeChecks, LongListsWithoutClashesLoadWhole) {
    SmartPtr<ISmartPtr> created;
    CMFPDOM_TolvicNet_R2::createDocument(created);
    const auto root = SmartPtr<IDocument>(created)->loadXmlString(
        DOMString("<a x='0'" + manyDeclared + " xmlns:p='urn:f7' p:w='1'/>"), false);
    ASSERT_TRUE(root);
    EXPECT_EQ(root->getAttributes()->getLength(), 20000 + 2);
    EXPECT_EQ(root->getAttributeNode(DOMString("f19999:v"))->getNamespaceURI(), "urn:f19999");
    EXPECT_EQ(root->getAttribute(DOMString("p:w")), "1");
}

} // namespace
