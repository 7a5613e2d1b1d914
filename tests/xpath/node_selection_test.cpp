/*
 * Checks what selectNodes and selectSingleNode answer: the nodes, their order, how prefixes
 * resolve, which errors come out, and how large or oddly shaped trees behave. Tests on the fixture
 * run expressions over the shared media list and compare the answer as one line of labels, so a
 * wrong node, a duplicate and a wrong order all show up in the same comparison. The other tests
 * build trees of their own, where nesting, size or a misplaced attribute matters. Some first
 * change the tree step by step and then count, so their expected numbers depend on the order of
 * those steps.
 */
#include "dom/CDocument.h"
#include "dom/interfaces/DOMException.h"
#include "dom/interfaces/INodeList.h"
#include "tests/xpath/Fixture.h"
#include "tests/xpath/TestNamespaces.h"
#include "xpath/Errors.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using namespace rezaz_GrendTolvicNet_R1;
namespace xp = CMFPDOM_TolvicNet_R2::XPathParser2;

class NodeSelection : public testing::Test {
protected:
    // Declared before list, which is initialized from it. GoogleTest makes a new fixture object
    // for each test, so both are set up again every time.
    SmartPtr<IDocument> document = kovrin::test::xpath::mediaList();
    SmartPtr<IElement> list = document->getDocumentElement();

    static std::string labels(const SmartPtr<INodeList>& nodes) {
        std::string text;
        for (std::int32_t i = 0; i < nodes->getLength(); ++i)
            text += (i ? " " : "") + kovrin::test::xpath::label(nodes->item(i).get());
        return text;
    }
    // The manager is taken as a plain ISmartPtr, so a test can also hand over an object that is no
    // namespace manager, such as the document.
    std::string select(const SmartPtr<INode>& context, const char* expression,
                       SmartPtr<ISmartPtr> manager = nullptr) {
        return labels(context->selectNodes(DOMString(expression), manager));
    }
    // S_OK stands for a call that threw nothing, so a missing error fails the comparison with the
    // expected code. Exceptions other than IDOMException pass through to the test.
    static HRESULT codeOf(const std::function<void()>& call) {
        try {
            call();
        } catch (const IDOMException& e) {
            return e.getCode();
        }
        return S_OK;
    }
};

TEST_F(NodeSelection, AnswersEachNodeOnceInDocumentOrder) {
    // The branches overlap: item#1 is found by all three, yet is answered once. Without a manager,
    // the unprefixed name also finds m:item.
    EXPECT_EQ(select(list, "//item | item[1] | /list/item"), "item#1 item#2 m:item#3");
    // Nearest first on the axis, document order in the answer.
    const auto third = list->selectSingleNode(DOMString("m:item"),
                                              kovrin::test::xpath::namespaces({{"m", "urn:m"}}));
    ASSERT_TRUE(third);
    EXPECT_EQ(select(third, "preceding-sibling::*"), "item#1 item#2");
    // The axis itself runs m:item, list, #document; the answer has to be turned round.
    EXPECT_EQ(select(third, "ancestor-or-self::node()"), "#document list m:item#3");
    // An attribute follows its own element and comes before the next one, whichever branch of the
    // union found it.
    EXPECT_EQ(select(list, "item/@id | item"), "item#1 @id=1 item#2 @id=2 m:item#3 @id=3");
    EXPECT_EQ(select(document, "//text()[. = 'gamma'] | //name/text()"), "text:beta text:gamma");
}

TEST_F(NodeSelection, SingleNodeIsTheFirstInDocumentOrder) {
    EXPECT_EQ(
        kovrin::test::xpath::label(list->selectSingleNode(DOMString("//text()"), nullptr).get()),
        "text:alpha");
    // The last child of item#2 is value, whose ancestors are item#2 and list. Taking the first
    // node on the axis would give item#2; document order gives list.
    EXPECT_EQ(
        kovrin::test::xpath::label(
            list->selectSingleNode(DOMString("item[2]/*[last()]/ancestor::*"), nullptr).get()),
        "list");
    EXPECT_FALSE(list->selectSingleNode(DOMString("nothing"), nullptr));
    // A number or a string is no node set: the single node is then null and the list empty, with
    // no exception.
    EXPECT_FALSE(list->selectSingleNode(DOMString("count(item)"), nullptr));
    EXPECT_EQ(list->selectNodes(DOMString("'item'"), nullptr)->getLength(), 0);
}

TEST_F(NodeSelection, ResolvesPrefixesThroughTheGivenManager) {
    const auto withM = kovrin::test::xpath::namespaces({{"m", "urn:m"}});
    EXPECT_EQ(select(list, "m:item", withM), "m:item#3");
    EXPECT_EQ(codeOf([&] { select(list, "m:item"); }), XPATH_E_NOT_CONSUMED);
    // Something that is not a manager resolves no name at all.
    EXPECT_EQ(codeOf([&] { select(list, "item", document); }), XPATH_E_NOT_CONSUMED);
    // This path holds no name to resolve, so the unsuitable manager makes no difference.
    EXPECT_EQ(select(list, "/", document), "#document");
}

TEST_F(NodeSelection, PassesErrorsOnUnchanged) {
    EXPECT_EQ(codeOf([&] { select(list, "item["); }), XPATH_E_NOT_CONSUMED);
    // Extreme nesting has to end in the same code as any other malformed expression, not in an
    // exhausted stack.
    EXPECT_EQ(codeOf([&] { select(list, std::string(100000, '(').c_str()); }),
              XPATH_E_NOT_CONSUMED);
    EXPECT_THROW(select(list, "'x'[1]"), xp::ExpectNodeSetError);
    EXPECT_THROW(list->selectSingleNode(DOMString("item[1 div 0]"), nullptr), xp::Error);
}

TEST_F(NodeSelection, ManyDifferentAndLongExpressionsStayCorrect) {
    // Three children match item, m:item among them, so positions 1 to 3 find a node and 4 to 100
    // find none.
    for (int position = 1; position <= 100; ++position) {
        const std::string expression = "item[" + std::to_string(position) + "]";
        EXPECT_EQ(static_cast<bool>(list->selectSingleNode(DOMString(expression), nullptr)),
                  position <= 3)
            << expression;
    }
    const std::string padded = "item" + std::string(300, ' ') + "[2]";
    EXPECT_EQ(select(list, padded.c_str()), "item#2");
    // Asked a second time on purpose: repeating a long expression must not change its answer.
    EXPECT_EQ(select(list, padded.c_str()), "item#2");
}

TEST_F(NodeSelection, LargestAcceptedExpressionsEvaluate) {
    const auto times = [](const std::string& piece, int count) {
        std::string text;
        for (int i = 0; i < count; ++i)
            text += piece;
        return text;
    };
    // The sum is 1 plus 2000 ones, and the whole is a boolean, so the selection is empty. What
    // counts here, and for the minus signs below, is that evaluation finishes without throwing.
    EXPECT_EQ(select(list, ("1" + times("+1", 2000) + " = 2001 or item").c_str()), "");
    EXPECT_EQ(select(list, (times("- ", 250) + "1").c_str()), "");
    EXPECT_EQ(select(list, (times("(", 250) + "item[2]" + times(")", 250)).c_str()), "item#2");
    // An odd number of not() calls turns false() into true, so the predicate keeps all three
    // items; an even number would keep none.
    EXPECT_EQ(
        select(list, ("item[" + times("not(", 201) + "false()" + times(")", 201) + "]").c_str()),
        "item#1 item#2 m:item#3");
}

// Deep and wide replies cost time in proportion to their size and no
// stack: every walk and the ordering are iterative.
TEST(NodeSelectionOfLargeTrees, DeepChainsAndLongSiblingLists) {
    const auto document = kovrin::test::xpath::mediaList();
    constexpr int depth = 100000;
    SmartPtr<INode> below = document->getDocumentElement();
    SmartPtr<INode> deepest;
    // Each new element becomes the parent of the next, so deepest ends up 100000 levels below the
    // document element.
    for (int i = 0; i < depth; ++i) {
        deepest = document->createElement(DOMString("d"));
        below->appendChild(deepest);
        below = deepest;
    }
    const auto chain = document->selectNodes(DOMString("//d"), nullptr);
    ASSERT_EQ(chain->getLength(), depth);
    EXPECT_EQ(chain->item(depth - 1), deepest);
    // The axis leaves the node itself out, hence one less than depth.
    EXPECT_EQ(deepest->selectNodes(DOMString("ancestor::d"), nullptr)->getLength(), depth - 1);
    // Positions on a reverse axis count from the nearest node, so last() is the farthest element,
    // the document element.
    EXPECT_EQ(deepest->selectSingleNode(DOMString("ancestor::*[last()]"), nullptr),
              SmartPtr<INode>(document->getDocumentElement()));

    const auto wide = document->createElement(DOMString("wide"));
    document->getDocumentElement()->appendChild(wide);
    // The names alternate from "even" at index 0, giving 50000 of each and an "odd" at the end.
    for (int i = 0; i < 100000; ++i)
        wide->appendChild(document->createElement(DOMString(i % 2 ? "odd" : "even")));
    // All 50000 odd ones, plus the first and the last even one.
    EXPECT_EQ(wide->selectNodes(DOMString("odd | even[1] | even[last()]"), nullptr)->getLength(),
              50002);
    // The last child is itself odd and does not precede itself, which leaves 49999.
    EXPECT_EQ(
        wide->selectNodes(DOMString("*[last()]/preceding-sibling::odd"), nullptr)->getLength(),
        49999);
}

} // namespace

// Same-named elements inside each other: walks from several context nodes
// overlap there, and answers that follow the walk's order instead of the
// document's show up.
TEST(NodeSelectionOfNestedTrees, AnswersDocumentOrderFromEveryPath) {
    const SmartPtr<IDocument> document = CMFPDOM_TolvicNet_R2::CDocument::create();
    // The loaded element is appended to the document so that absolute paths such as /r/a/a/b start
    // above r.
    const SmartPtr<INode> top = document->appendChild(document->loadXmlString(
        DOMString("<r><a id='1'><b id='2'/><a id='3'><b id='4'/><c id='5'><b id='6'/></c></a>"
                  "<b id='7'/></a><a id='8'><b id='9'/></a></r>"),
        false));
    ASSERT_TRUE(top);
    // For "//a/b", a#1 gives b#2 and b#7, and a#3 gives b#4. Joined per context node that would
    // read b#2 b#7 b#4; the expected text has b#4 before b#7.
    const struct {
        const char* expression;
        const char* expected;
    } cases[] = {
        {"//a", "a#1 a#3 a#8"},
        {"a", "a#1 a#8"},
        {"*", "a#1 a#8"},
        {"c", ""},
        {"//a/b", "b#2 b#4 b#7 b#9"},
        {"//b", "b#2 b#4 b#6 b#7 b#9"},
        {"a/b", "b#2 b#7 b#9"},
        {"a//b", "b#2 b#4 b#6 b#7 b#9"},
        {"a/descendant-or-self::a/b", "b#2 b#4 b#7 b#9"},
        {"a/descendant::*/b", "b#4 b#6"},
        {"//a/b/..", "a#1 a#3 a#8"},
        {"//c/b | a/b", "b#2 b#6 b#7 b#9"},
        {"a[2]/b | a[1]/b[2]", "b#7 b#9"},
        {"//a[b]/c/b", "b#6"},
        {"/r/a/a/b", "b#4"},
        {"a/@id | a", "a#1 @id=1 a#8 @id=8"},
        {"a/b/following::b", "b#4 b#6 b#7 b#9"},
        {"a/self::a/a/self::node()/b", "b#4"},
        {"//b/self::*", "b#2 b#4 b#6 b#7 b#9"},
        {"//*[@id='3' or @id='8']/b", "b#4 b#9"},
        {"//*[@id='1' or @id='5']/b", "b#2 b#6 b#7"},
        {"//a/a/b", "b#4"},
        {"//*/b", "b#2 b#4 b#6 b#7 b#9"},
        {"//r/a/b", "b#2 b#7 b#9"},
        {"//a/*/b", "b#4 b#6"},
        {"//a/b | //a/*/b", "b#2 b#4 b#6 b#7 b#9"},
    };
    for (const auto& c : cases) {
        const SmartPtr<INodeList> nodes = top->selectNodes(DOMString(c.expression), nullptr);
        std::string text;
        for (std::int32_t i = 0; i < nodes->getLength(); ++i)
            text += (i ? " " : "") + kovrin::test::xpath::label(nodes->item(i).get());
        EXPECT_EQ(text, c.expected) << c.expression;
        const SmartPtr<INode> first = top->selectSingleNode(DOMString(c.expression), nullptr);
        // The single node must agree with the head of the list. For "c", which finds nothing, both
        // sides have to be null.
        EXPECT_EQ(first, nodes->item(0)) << c.expression;
    }
}

// An attribute placed among an element's children answers no siblings and
// no parent; walks through that list stop at it as they always have.
TEST(NodeSelectionOfNestedTrees, AttributeAmongChildrenEndsTheWalk) {
    const SmartPtr<IDocument> document = CMFPDOM_TolvicNet_R2::CDocument::create();
    const SmartPtr<INode> top = document->appendChild(document->createElement(DOMString("r")));
    top->appendChild(document->createElement(DOMString("x")));
    const SmartPtr<INode> attr = document->createAttribute(DOMString("x"));
    // Whether an attribute is taken as a child is left to the object model; if it refuses, there
    // is nothing to test and the test is skipped.
    try {
        top->appendChild(attr);
    } catch (const IDOMException&) {
        GTEST_SKIP() << "attributes are not taken as children";
    }
    top->appendChild(document->createElement(DOMString("x")));
    // The first x and the attribute are answered; the x after the attribute is not reached.
    EXPECT_EQ(top->selectNodes(DOMString("node()"), nullptr)->getLength(), 2);
    EXPECT_EQ(top->selectSingleNode(DOMString("x"), nullptr), top->getFirstChild());
    // Counts r, its first x and the attribute, where the walk ends.
    EXPECT_EQ(document->selectNodes(DOMString("//node()"), nullptr)->getLength(), 3);
}

// The path's later steps, which the walk of "//x" takes on its way, are
// taken one by one again below such an attribute, and find what they find:
// every child of each x the walk found before it.
TEST(NodeSelectionOfNestedTrees, StepsAfterAnAttributeAmongChildren) {
    const SmartPtr<IDocument> document = CMFPDOM_TolvicNet_R2::CDocument::create();
    const SmartPtr<INode> top = document->appendChild(document->createElement(DOMString("r")));
    top->appendChild(document->createElement(DOMString("x")));
    const SmartPtr<INode> holder = top->appendChild(document->createElement(DOMString("x")));
    holder->appendChild(document->createElement(DOMString("y")));
    try {
        holder->appendChild(document->createAttribute(DOMString("x")));
    } catch (const IDOMException&) {
        GTEST_SKIP() << "attributes are not taken as children";
    }
    holder->appendChild(document->createElement(DOMString("y")));
    top->appendChild(document->createElement(DOMString("x")));
    // r is met before the attribute, and its children are walked as a list of their own, so the x
    // after holder counts too.
    EXPECT_EQ(document->selectNodes(DOMString("//r/x"), nullptr)->getLength(), 3);
    // Only the y before the attribute is found; the walk of holder's children ends at the
    // attribute.
    EXPECT_EQ(document->selectNodes(DOMString("//x/y"), nullptr)->getLength(), 1);
    // The same walk answers the attribute itself as well, hence y and the attribute.
    EXPECT_EQ(document->selectNodes(DOMString("//x/node()"), nullptr)->getLength(), 2);
}
