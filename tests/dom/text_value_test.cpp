/*
 * Checks how text, integer and float nodes present their values as text, and how an element's text
 * is gathered from and written to its children. The leaf tests cover the answers the three kinds
 * share and those where they differ. The element tests then build small trees and follow which
 * children a new text replaces and which it leaves. Refusals show up as DOM error codes read
 * through codeOf, or as boost::bad_lexical_cast from the value nodes.
 */
#include "DomTestSupport.h"

#include <boost/lexical_cast/bad_lexical_cast.hpp>
#include <gtest/gtest.h>

namespace {

using namespace kovrin::test::dom;

// The document's temporary holder ends with the statement, so the node has to stay usable without
// the caller holding its document.
SmartPtr<IIntegerNode> integer(std::int32_t value) {
    return newDocument()->createIntegerNode(value);
}

SmartPtr<IFloatNode> floating(double value) {
    return newDocument()->createFloatNode(value);
}

TEST(TextNode, HoldsBytesAndTruncatesSetValuesAtZero) {
    // The length of 5 keeps the bytes after the zero. Creation and cloning preserve them, while
    // setNodeValue and setText stop at the zero and leave "ab".
    const std::string withZero("ab\0cd", 5);
    const SmartPtr<IText> t = text(withZero);
    EXPECT_EQ(t->getNodeValue(), withZero);
    EXPECT_EQ(SmartPtr<IText>(t->cloneNode(false))->getNodeValue(), withZero);
    t->setNodeValue(DOMString(withZero));
    EXPECT_EQ(t->getNodeValue(), std::string("ab"));
    t->setText(DOMString("xy"));
    EXPECT_EQ(t->getText(), std::string("xy"));
    t->setText(DOMString(withZero));
    EXPECT_EQ(t->getText(), std::string("ab"));
    EXPECT_EQ(t->getNodeName(), std::string("#text"));
    EXPECT_EQ(t->getLocalName(), std::string("#text"));
}

TEST(TextNode, EmptyTextIsStillAChild) {
    const SmartPtr<IElement> e = element("e");
    e->appendChild(text(""));
    EXPECT_TRUE(e->hasChildNodes());
    EXPECT_EQ(e->getText(), std::string(""));
}

// The answers that the three leaf kinds share.
TEST(Leaves, HaveNoChildrenNamespaceOrAttributes) {
    // All three kinds report TEXT_NODE, so the node type alone does not tell them apart.
    for (const SmartPtr<INode>& leaf :
         {SmartPtr<INode>(text("t")), SmartPtr<INode>(integer(1)), SmartPtr<INode>(floating(1))}) {
        SCOPED_TRACE(leaf->getNodeName().str());
        EXPECT_EQ(leaf->getNodeType(), TEXT_NODE);
        EXPECT_EQ(codeOf([&] { leaf->appendChild(text("x")); }), DOM_E_HIERARCHY_REQUEST);
        EXPECT_EQ(codeOf([&] { leaf->insertBefore(text("x"), nullptr); }), DOM_E_HIERARCHY_REQUEST);
        // Neither y here nor x in the removal below is a child of the leaf, yet the answer is the
        // hierarchy error.
        EXPECT_EQ(codeOf([&] { leaf->replaceChild(text("x"), text("y")); }),
                  DOM_E_HIERARCHY_REQUEST);
        EXPECT_EQ(codeOf([&] { leaf->removeChild(text("x")); }), DOM_E_HIERARCHY_REQUEST);
        EXPECT_EQ(codeOf([&] { leaf->setPrefix(DOMString("p")); }), DOM_E_NO_MODIFICATION_ALLOWED);
        EXPECT_FALSE(leaf->hasChildNodes());
        EXPECT_EQ(leaf->getFirstChild(), nullptr);
        EXPECT_EQ(leaf->getAttributes(), nullptr);
        EXPECT_EQ(leaf->getNamespaceURI(), std::string(""));
        EXPECT_EQ(leaf->getPrefix(), std::string(""));
    }
    EXPECT_EQ(text("t")->getChildNodes()->getLength(), 0);
    EXPECT_EQ(floating(1)->getChildNodes()->getLength(), 0);
    // An integer node has no child list at all, where the other two give an empty one; a caller
    // must check for null before asking for the length.
    EXPECT_EQ(integer(1)->getChildNodes(), nullptr);
}

TEST(ValueNodes, AreNotTextNodes) {
    EXPECT_FALSE(SmartPtr<IText>(SmartPtr<INode>(integer(1))));
    EXPECT_FALSE(SmartPtr<IText>(SmartPtr<INode>(floating(1))));
}

TEST(IntegerNode, PresentsItsValueAsText) {
    const SmartPtr<IIntegerNode> n = integer(-42);
    EXPECT_EQ(n->getNodeValue(), std::string("-42"));
    EXPECT_EQ(n->getText(), std::string("-42"));
    EXPECT_EQ(n->getNodeName(), std::string("#text"));
    // A refused text must leave the old value in place, which the check for -42 below confirms.
    EXPECT_THROW(n->setNodeValue(DOMString(" 7")), boost::bad_lexical_cast);
    EXPECT_THROW(n->setText(DOMString("2147483648")), boost::bad_lexical_cast);
    EXPECT_EQ(n->getValue(), -42);
    n->setNodeValue(DOMString("7 "));
    // setValue returns the value it replaces: 7, read from "7 " with its trailing space.
    EXPECT_EQ(n->setValue(3), 7);
    EXPECT_EQ(n->getValue(), 3);
    EXPECT_EQ(SmartPtr<IIntegerNode>(n->cloneNode(true))->getValue(), 3);
}

TEST(FloatNode, PresentsItsValueWithSixteenDigits) {
    const SmartPtr<IFloatNode> f = floating(0.5);
    EXPECT_EQ(f->getNodeValue(), std::string("0.5"));
    // Unlike an integer node, which is named "#text", a float node has a name of its own.
    EXPECT_EQ(f->getNodeName(), std::string("float"));
    EXPECT_EQ(f->getLocalName(), std::string("float"));
    EXPECT_EQ(floating(100.0)->getText(), std::string("100"));
    EXPECT_EQ(floating(1.0 / 3)->getText(), std::string("0.3333333333333333"));
    EXPECT_EQ(floating(0.25)->getXml(), std::string("0.25"));
    EXPECT_THROW(f->setNodeValue(DOMString("x")), boost::bad_lexical_cast);
    EXPECT_EQ(f->getValue(), 0.5);
    f->setText(DOMString("-1.5e3"));
    EXPECT_EQ(f->setValue(2.0), -1500.0);
    // Even a shallow clone carries the value, since it belongs to the node and not to a child.
    EXPECT_EQ(SmartPtr<IFloatNode>(f->cloneNode(false))->getValue(), 2.0);
}

// <a>x<b>y</b>z</a> with an attribute on a.
class StringValue : public testing::Test {
protected:
    void SetUp() override {
        // The attribute is there to show that its value stays out of the element's text.
        a->setAttribute(DOMString("at"), DOMString("ignored"));
        a->appendChild(text("x"));
        a->appendChild(b);
        b->appendChild(text("y"));
        a->appendChild(text("z"));
    }
    SmartPtr<IElement> a = element("a");
    SmartPtr<IElement> b = element("b");
};

// The text of b is taken at b's place between x and z, and an integer node adds its digits like a
// text.
TEST_F(StringValue, ConcatenatesTextsInDocumentOrder) {
    EXPECT_EQ(a->getText(), std::string("xyz"));
    a->appendChild(integer(5));
    EXPECT_EQ(a->getText(), std::string("xyz5"));
    EXPECT_EQ(element("c")->getText(), std::string(""));
}

// The run of texts at the end is removed, back to the last child that is not a text. An empty
// string then adds nothing, so z goes and "x b" remains; x is kept because b follows it. Later q
// and r form one run, and s replaces both.
TEST_F(StringValue, SetTextReplacesOnlyTheTrailingTexts) {
    a->setText(DOMString(""));
    EXPECT_EQ(childNames(a), "x b");
    a->setText(DOMString("q"));
    EXPECT_EQ(childNames(a), "x b q");
    a->appendChild(text("r"));
    a->setText(DOMString("s"));
    EXPECT_EQ(childNames(a), "x b s");
}

// An integer node is not one of the trailing texts that get replaced. So 5 stays when 6 is
// written, giving "56", and setText adds "7" after them. The 7 is a real text node, so writing 8
// replaces it: "568".
TEST(TextAsLong, WritesIntegerNodesThatSetTextAsLongKeeps) {
    const SmartPtr<IElement> e = element("e");
    EXPECT_EQ(e->setTextAsLong(-5), e);
    EXPECT_EQ(e->getTextAsLong(), -5);
    const SmartPtr<IElement> twice = element("e");
    twice->setTextAsLong(5);
    twice->setTextAsLong(6);
    EXPECT_EQ(twice->getChildNodes()->getLength(), 2);
    EXPECT_EQ(twice->getText(), std::string("56"));
    twice->setText(DOMString("7"));
    EXPECT_EQ(twice->getText(), std::string("567"));
    twice->setTextAsLong(8);
    EXPECT_EQ(twice->getText(), std::string("568"));
}

TEST(TextAsLong, ReadsTheStringValue) {
    struct Case {
        const char* text;
        HRESULT code;
        std::int32_t value;
    };
    for (const Case c :
         {Case{"7 ", S_OK, 7}, Case{" 7", DOM_E_NOT_INTEGER, 0}, Case{"", DOM_E_NOT_INTEGER, 0},
          Case{"2147483648", DOM_E_NOT_INTEGER, 0}, Case{"-2147483648", S_OK, -2147483647 - 1}}) {
        const SmartPtr<IElement> e = element("e");
        e->setText(DOMString(c.text));
        std::int32_t value = 0;
        // When the call throws, the assignment does not happen and value keeps its 0, which is
        // what the refused cases expect.
        EXPECT_EQ(codeOf([&] { value = e->getTextAsLong(); }), c.code) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }
}

} // namespace
