// An attribute a load makes keeps its value without a value node until its
// children are asked for: every answer must be that of an attribute whose
// value was set through the interface.

#include "dom/CDocument.h"
#include "dom/interfaces/DOMException.h"
#include "dom/interfaces/IAttr.h"
#include "dom/interfaces/IText.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using namespace rezaz_GrendTolvicNet_R1;

SmartPtr<IDocument> newDocument() {
    SmartPtr<ISmartPtr> created;
    EXPECT_EQ(CMFPDOM_TolvicNet_R2::createDocument(created), S_OK);
    return SmartPtr<IDocument>(created);
}

std::string valueOf(const SmartPtr<INode>& node) {
    return node ? "'" + node->getNodeValue().str() + "'" : "null";
}

// The element <e> with attribute v="a&amp;b", loaded or made (the load
// leaves references in values as they are).
SmartPtr<IElement> element(bool loaded) {
    if (loaded)
        return newDocument()->loadXmlString(DOMString("<e v=\"a&amp;b\"/>"), false);
    const SmartPtr<IElement> made = newDocument()->createElement(DOMString("e"));
    made->setAttribute(DOMString("v"), DOMString("a&amp;b"));
    return made;
}

struct Case {
    const char* name;
    // What the steps answer, written down.
    std::function<std::string(const SmartPtr<IElement>&, const SmartPtr<IAttr>&)> answers;
};

std::ostream& operator<<(std::ostream& os, const Case& c) {
    return os << c.name;
}

class LoadedAttribute : public testing::TestWithParam<Case> {};

TEST_P(LoadedAttribute, AnswersAsAMadeOne) {
    std::string answers[2];
    for (bool loaded : {false, true}) {
        const SmartPtr<IElement> e = element(loaded);
        ASSERT_TRUE(e);
        const SmartPtr<IAttr> attr = e->getAttributeNode(DOMString("v"));
        ASSERT_TRUE(attr);
        try {
            answers[loaded] = GetParam().answers(e, attr);
        } catch (const IDOMException& error) {
            answers[loaded] = "DOMException " + std::to_string(error.getCode());
        }
    }
    EXPECT_EQ(answers[true], answers[false]);
    EXPECT_NE(answers[true], "");
}

INSTANTIATE_TEST_SUITE_P(
    Steps, LoadedAttribute,
    testing::Values(Case{"Values",
                         [](auto& e, auto& a) {
                             return a->getValue().str() + a->getNodeValue().str() +
                                    a->getText().str() + e->getAttribute(DOMString("v")).str() +
                                    e->getXml().str() + std::to_string(a->hasChildNodes());
                         }},
                    Case{"OneValueNodeThatStays",
                         [](auto&, auto& a) {
                             const SmartPtr<INode> first = a->getFirstChild();
                             return valueOf(first) + valueOf(a->getLastChild()) +
                                    std::to_string(first == a->getLastChild()) +
                                    std::to_string(first == a->getChildNodes()->item(0)) +
                                    std::to_string(a->getChildNodes()->getLength()) +
                                    std::to_string(bool(SmartPtr<IText>(first))) +
                                    std::to_string(first->getParentNode() == SmartPtr<INode>(a));
                         }},
                    Case{"ValueNodeTakenOut",
                         [](auto& e, auto& a) {
                             const SmartPtr<INode> value = a->removeChild(a->getFirstChild());
                             return valueOf(value) + "|" + a->getValue().str() + "|" +
                                    e->getAttribute(DOMString("v")).str() +
                                    std::to_string(a->hasChildNodes());
                         }},
                    Case{"SecondValueRefused",
                         [](auto&, auto& a) {
                             a->appendChild(newDocument()->createTextNode(DOMString("x")));
                             return a->getValue().str();
                         }},
                    Case{"ValueSetAgain",
                         [](auto&, auto& a) {
                             a->setValue(DOMString("w"));
                             return valueOf(a->getFirstChild()) + a->getValue().str() +
                                    std::to_string(a->getChildNodes()->getLength());
                         }},
                    Case{"ValueNodeEdited",
                         [](auto&, auto& a) {
                             a->getFirstChild()->setNodeValue(DOMString("z"));
                             return a->getValue().str();
                         }},
                    Case{"Copies",
                         [](auto&, auto& a) {
                             const SmartPtr<IAttr> deep(a->cloneNode(true));
                             const SmartPtr<IAttr> shallow(a->cloneNode(false));
                             return deep->getValue().str() + "|" + shallow->getValue().str() + "|" +
                                    a->getXml().str();
                         }},
                    Case{"SelectedText",
                         [](auto&, auto& a) {
                             const auto found = a->selectNodes(DOMString("text()"), nullptr);
                             return std::to_string(found->getLength()) + valueOf(found->item(0));
                         }},
                    Case{"HeldAmongChildren", [](auto& e, auto& a) {
                             e->removeAttributeNode(a);
                             e->appendChild(a);
                             const auto texts =
                                 e->selectNodes(DOMString("descendant::text()"), nullptr);
                             return std::to_string(texts->getLength()) + valueOf(texts->item(0)) +
                                    e->getText().str();
                         }}));

} // namespace
