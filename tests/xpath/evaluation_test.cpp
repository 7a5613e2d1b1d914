/*
 * Runs XPath expressions against the media list and compares each result, rendered as text, with
 * the text its table row expects. evaluate() finds the context node with one parser, runs the
 * expression with another and hands the value to render(); four kinds of evaluation error become
 * their names, so that a row can expect them too. The two EvaluateAt tests at the end call
 * evaluateAt() directly, on documents of their own, because one of them adds an element.
 */
#include "tests/xpath/Fixture.h"
#include "tests/xpath/TestNamespaces.h"
#include "xpath/Errors.h"
#include "xpath/NodeSetOrder.h"
#include "xpath/Parser.h"

#include <boost/lexical_cast/bad_lexical_cast.hpp>
#include <gtest/gtest.h>

#include <string>

namespace {

using namespace CMFPDOM_TolvicNet_R2::XPathParser2;
using rezaz_GrendTolvicNet_R1::IDocument;

struct EvaluationCase {
    const char* context; // a path from the document to the context node
    const char* expression;
    const char* result;
};

// The set is ordered by pointer, which can vary from run to run; inDocumentOrder() makes the text
// stable.
std::string nodes(const std::set<INode*>& set) {
    std::string text;
    for (INode* node : inDocumentOrder(set))
        text += (text.empty() ? "" : " ") + kovrin::test::xpath::label(node);
    return text;
}

// Node-sets as their nodes' labels in document order, strings quoted, and
// the evaluation errors by name.
std::string render(const Value& value) {
    if (holds<NodeSet>(value))
        return "{" + nodes(*boost::any_cast<NodeSet>(value)) + "}";
    if (holds<INode*>(value))
        return "node " + kovrin::test::xpath::label(boost::any_cast<INode*>(value));
    if (holds<bool>(value))
        return boost::any_cast<bool>(value) ? "true" : "false";
    if (holds<Number>(value))
        return std::to_string(boost::any_cast<Number>(value));
    if (holds<DOMString>(value))
        return "'" + boost::any_cast<DOMString>(value).str() + "'";
    return "nothing";
}

class Evaluation : public testing::TestWithParam<EvaluationCase> {
protected:
    // Loaded once for each instantiated suite and shared by its cases, so no case may change the
    // document. TearDownTestSuite lets go of it before static objects are destroyed.
    static void SetUpTestSuite() { document = kovrin::test::xpath::mediaList(); }
    static void TearDownTestSuite() { document = nullptr; }

    static std::string evaluate(const EvaluationCase& c) {
        const auto manager = kovrin::test::xpath::namespaces({{"m", "urn:m"}});
        const NodeSet contexts = Parser(DOMString(c.context), manager).evaluateAt(document.get());
        // A context path that finds nothing gives a text that no row expects, so a mistyped path
        // shows up even where the expected result is {}.
        if (contexts->empty())
            return "no context";
        // The first node in document order: /list/item gives item#1, which is why string() there
        // yields 'alpha'.
        INode* context = inDocumentOrder(*contexts).front();
        // Built outside the try block, so an expression that does not parse fails the test instead
        // of passing for an evaluation error.
        const Parser parser(DOMString(c.expression), manager);
        try {
            Value result;
            // The context node stands alone, at index 0 of 1: position() and last() are both 1, so
            // last() + position() gives 2.
            parser.root->evaluate(result, EvalContext{context, context, 0, 1}, Value(context));
            return render(result);
        } catch (const ExpectNodeSetError&) {
            return "ExpectNodeSetError";
        } catch (const DivisionByZeroError&) {
            return "DivisionByZeroError";
        } catch (const boost::bad_any_cast&) {
            return "bad_any_cast";
        } catch (const boost::bad_lexical_cast&) {
            return "bad_lexical_cast";
        }
    }

    static rezaz_GrendTolvicNet_R1::SmartPtr<IDocument> document;
};

rezaz_GrendTolvicNet_R1::SmartPtr<IDocument> Evaluation::document;

TEST_P(Evaluation, Yields) {
    EXPECT_EQ(evaluate(GetParam()), GetParam().result)
        << GetParam().context << " : " << GetParam().expression;
}

// Axes that run backwards number their nodes from the nearest outwards, though results print in
// document order. From item#2, ancestor::node()[1] is list and [2] the document; from m:item#3,
// preceding::node() goes text:7, value, text:beta, so [3] is text:beta. Ancestors are not part of
// preceding. An unprefixed item also matches m:item#3, while m:item does not match the plain
// items.
const EvaluationCase axes[] = {
    {"/list/item[2]", "child::*", "{name value}"},
    {"/list/item[2]", "../item", "{item#1 item#2 m:item#3}"},
    {"/list/item[2]", "../m:item", "{m:item#3}"},
    {"/list/item[2]", "parent::*", "{list}"},
    {"/list/item[2]", "ancestor::node()", "{#document list}"},
    {"/list/item[2]", "ancestor-or-self::*[1]", "{item#2}"},
    {"/list/item[2]", "ancestor::node()[1]", "{list}"},
    {"/list/item[2]", "ancestor::node()[2]", "{#document}"},
    {"/list/item[2]", "preceding-sibling::*[1]", "{item#1}"},
    {"/list/m:item", "preceding-sibling::*[1]", "{item#2}"},
    {"/list/m:item", "preceding-sibling::*[last()]", "{item#1}"},
    {"/list/item[2]", "following-sibling::*[1]", "{m:item#3}"},
    {"/list/item[2]", "following-sibling::*[last()]", "{spaced}"},
    {"/list/item[2]", "following::text()[1]", "{text:gamma}"},
    {"/list/item[2]", "preceding::node()", "{item#1 text:alpha}"},
    {"/list/m:item", "preceding::node()[1]", "{text:7}"},
    {"/list/m:item", "preceding::node()[3]", "{text:beta}"},
    {"/list/item[2]", "descendant::text()", "{text:beta text:7}"},
    {"/list/item[2]", "descendant-or-self::*", "{item#2 name value}"},
    {"/list/item[2]", "descendant-or-self::*[2]", "{name}"},
    {"/list/item[2]", "self::item", "{item#2}"},
    {"/list/item[2]", "self::m:item", "{}"},
    {"/list/item[2]", "@*", "{@id=2}"},
    // An attribute's value node is its one child; walks up from it end at
    // the attribute.
    {"/list/item[2]", "@id/node()", "{text:2}"},
    {"/list/item[2]", "@id/text()/..", "{@id=2}"},
    {"/list/item[2]", "@id/text()/ancestor::*", "{}"},
    {"/list/item[2]", "attribute::text()", "{}"},
    {"/list/item[2]", "namespace::*", "{}"},
    {"/list/item[2]", "id", "{}"},
    {"/list/item[2]", "name/text()", "{text:beta}"},
    {"/list/num", "text()", "{text:5}"},
    {"/list/flt", "node()", "{text:2.5}"},
    {"/list", "//item", "{item#1 item#2 m:item#3}"},
    {"/list", "//m:*", "{m:item#3}"},
    {"/list/num", "//@id", "{@id=1 @id=2 @id=3}"},
    {"/list/num", "/", "{#document}"},
    // An attribute has no parent: it is its own top node.
    {"/list/item/@id", "/", "{@id=1}"},
    {"/list/item/@id", "..", "{}"},
    {"/list/item/@id", "ancestor-or-self::node()", "{@id=1}"},
    {"/list/item/@id", "following::node()", "{}"},
};

// A node keeps the position its step gave it through all predicates: item[position() > 1][1] is
// empty because positions 2 and 3 are left, and *[self::long][4] finds long as the fourth child.
// Positions start at 1, so item[0] is empty. A string predicate counts as a boolean, so item['']
// selects nothing. count() without arguments is the size of the context, 4 for (item | long). A
// predicate on a value that is no node-set raises ExpectNodeSetError, whereas a union or a path
// over one gives an empty set.
const EvaluationCase predicates[] = {
    {"/list", "item[2]", "{item#2}"},
    {"/list", "item[last()]", "{m:item#3}"},
    {"/list", "item[4]", "{}"},
    {"/list", "item[0]", "{}"},
    {"/list", "item[position() = 2]", "{item#2}"},
    {"/list", "item[position() > 1][1]", "{}"},
    {"/list", "*[@id][1]", "{item#1}"},
    {"/list", "*[self::long][1]", "{}"},
    {"/list", "*[self::long][4]", "{long}"},
    {"/list", "item[current()]", "{}"},
    {"/list", "item[string()]", "{item#1 item#2 m:item#3}"},
    {"/list", "item['']", "{}"},
    {"/list", "item[name]", "{item#2}"},
    {"/list", "item[false()]", "{}"},
    {"/list", "item[string() = 'alpha']", "{item#1}"},
    {"/list", "item[number(@id) = 2]", "{item#2}"},
    {"/list", "*[count(*) = 2]", "{item#2}"},
    {"/list", "//item[position() = last()]", "{m:item#3}"},
    {"/list/item[2]", "../item[@id = current()/@id]", "{item#2}"},
    {"/list/item[2]", "../*[boolean()]", "{}"},
    {"/list/item[2]", "../*[not()]",
     "{item#1 item#2 m:item#3 long other near num flt signed "
     "padded spaced}"},
    {"/list", "(item)[last() = 3]", "{item#1 item#2 m:item#3}"},
    {"/list", "(item | long)[count() = 4]", "{item#1 item#2 m:item#3 long}"},
    {"/list", "(item)/name", "{name}"},
    {"/list", "(item)//text()", "{text:alpha text:beta text:7 text:gamma}"},
    {"/list", "current()/item[1]", "{item#1}"},
    {"/list", "'x'[1]", "ExpectNodeSetError"},
    {"/list", "1[1]", "ExpectNodeSetError"},
    {"/list", "current()[1]", "ExpectNodeSetError"},
    {"/list", "item | 5", "{}"},
    {"/list", "item | long", "{item#1 item#2 m:item#3 long}"},
    {"/list", "'x'/item", "{}"},
};

// Numbers are 32-bit integers. Results wrap, so 65536 * 65536, which is 2 to the 32nd, gives 0.
// div cuts towards zero and mod takes the dividend's sign: -7 is -3 * 2 - 1. The operators or and
// and skip the right side once the left decides, and surplus arguments are not evaluated, hence
// the rows where 1 div 0 does no harm. Comparing a boolean, string or node with a number by =
// raises bad_any_cast. number() takes a trailing blank but not a leading one.
const EvaluationCase values[] = {
    {"/list", "7 div 2", "3"},
    {"/list", "-7 div 2", "-3"},
    {"/list", "-7 mod 2", "-1"},
    {"/list", "7 mod -2", "1"},
    {"/list", "2147483647 + 1", "-2147483648"},
    {"/list", "-2147483648 - 1", "2147483647"},
    {"/list", "65536 * 65536", "0"},
    {"/list", "-2147483648 div -1", "-2147483648"},
    {"/list", "-2147483648 mod -1", "0"},
    {"/list", "--2147483648", "-2147483648"},
    {"/list", "1 div 0", "DivisionByZeroError"},
    {"/list", "1 mod 0", "DivisionByZeroError"},
    {"/list", "'3' + true()", "4"},
    {"/list", "num * 2", "10"},
    {"/list", "'x' + 1", "bad_lexical_cast"},
    {"/list", "1 or 1 div 0", "true"},
    {"/list", "0 and 1 div 0", "false"},
    {"/list", "item and ''", "false"},
    {"/list", "true() = 1", "bad_any_cast"},
    {"/list", "'1' = 1", "bad_any_cast"},
    {"/list", "current() = 1", "bad_any_cast"},
    {"/list", "1 < true()", "false"},
    {"/list", "'10' < '9'", "false"},
    {"/list", "'a' = 'a'", "true"},
    {"/list", "'a' != 'ab'", "true"},
    {"/list", "false() = false()", "true"},
    {"/list", "current() = current()", "false"},
    {"/list", "current() != current()", "false"},
    {"/list", "count(item)", "3"},
    {"/list/item[2]/name", "count(//item)", "3"},
    {"/list", "count()", "1"},
    {"/list", "count(1)", "ExpectNodeSetError"},
    {"/list", "count(current())", "ExpectNodeSetError"},
    {"/list", "last() + position()", "2"},
    {"/list", "number(num)", "5"},
    {"/list/num", "number()", "5"},
    {"/list", "number(true())", "1"},
    {"/list", "number('5 ')", "5"},
    {"/list", "number('-12')", "-12"},
    {"/list", "number(' 5')", "bad_lexical_cast"},
    {"/list", "number('')", "bad_lexical_cast"},
    {"/list", "number('2147483648')", "bad_lexical_cast"},
    {"/list", "number(nothing)", "bad_lexical_cast"},
    {"/list", "number(flt)", "bad_lexical_cast"},
    {"/list", "number()", "bad_lexical_cast"},
    {"/list", "string(item)", "'alpha'"},
    {"/list", "string(item[2])", "'beta7'"},
    {"/list/item", "string()", "'alpha'"},
    {"/list", "string(-12)", "'-12'"},
    {"/list", "string(0)", "'0'"},
    {"/list", "string(1 = 1)", "'true'"},
    {"/list", "string(nothing)", "''"},
    {"/list", "string(flt)", "'2.5'"},
    {"/list", "boolean()", "false"},
    {"/list", "not()", "true"},
    {"/list", "boolean(current())", "false"},
    {"/list", "boolean(item)", "true"},
    {"/list", "boolean(nothing)", "false"},
    {"/list", "boolean(-1)", "true"},
    {"/list", "not('')", "true"},
    {"/list", "true(1, 2)", "true"},
    {"/list", "false(1 div 0)", "false"},
    {"/list", "count(item, 1 div 0)", "3"},
    {"/list", "current()", "node list"},
    {"/list", "item[1]/@id", "{@id=1}"},
};

// A comparison with a node-set holds if at least one node satisfies it. The items read alpha,
// beta7 and gamma, so item = 'alpha' and item != 'alpha' are both true, while an empty set fails =
// and != alike. Against a boolean the set counts as one value, true unless empty, so nothing =
// false() is true. Against a number the node's text is converted: "+5" and "5  " give 5, and " 5"
// raises bad_lexical_cast. long and near differ only in their last letter.
const EvaluationCase comparisons[] = {
    {"/list", "item = 'alpha'", "true"},
    {"/list", "item != 'alpha'", "true"},
    {"/list", "item[1] != 'alpha'", "false"},
    {"/list", "'alpha' = item", "true"},
    {"/list", "item < 'b'", "true"},
    {"/list", "'c' > item", "true"},
    {"/list", "'alpha' > item", "false"},
    {"/list", "nothing = 'x'", "false"},
    {"/list", "nothing != 'x'", "false"},
    {"/list", "nothing < 1", "false"},
    {"/list", "nothing != item", "false"},
    {"/list", "nothing = false()", "true"},
    {"/list", "false() = nothing", "true"},
    {"/list", "item = true()", "true"},
    {"/list", "item > false()", "true"},
    {"/list", "true() > item", "false"},
    {"/list", "item = current()", "false"},
    {"/list", "item != current()", "false"},
    // Texts over 20 bytes compare through their digests.
    {"/list", "long = other", "true"},
    {"/list", "long = near", "false"},
    {"/list", "long != other", "false"},
    {"/list", "long != near", "true"},
    {"/list", "item = item[2]", "true"},
    {"/list", "item != item", "true"},
    {"/list", "item[1] != item[1]", "false"},
    {"/list", "item[1] < item[2]", "true"},
    {"/list", "item[1] >= item[2]", "false"},
    {"/list", "item <= item[1]", "true"},
    {"/list", "signed = 5", "true"},
    {"/list", "padded = 5", "true"},
    {"/list", "num = 5", "true"},
    {"/list", "5 = num", "true"},
    {"/list", "num > 4", "true"},
    {"/list", "6 > num", "true"},
    {"/list", "num != 5", "false"},
    {"/list", "spaced = 5", "bad_lexical_cast"},
    {"/list", "item[2]/value >= 7", "true"},
};

// Each of these lines makes a suite of its own, with its own run of SetUpTestSuite. A new table
// needs such a line, or its rows are not run.
INSTANTIATE_TEST_SUITE_P(Axes, Evaluation, testing::ValuesIn(axes));
INSTANTIATE_TEST_SUITE_P(Predicates, Evaluation, testing::ValuesIn(predicates));
INSTANTIATE_TEST_SUITE_P(Values, Evaluation, testing::ValuesIn(values));
INSTANTIATE_TEST_SUITE_P(Comparisons, Evaluation, testing::ValuesIn(comparisons));

TEST(EvaluateAt, AnswersEmptyForValuesThatAreNotNodeSets) {
    const auto document = kovrin::test::xpath::mediaList();
    const auto manager = kovrin::test::xpath::namespaces();
    // current() yields a single node, not a node-set, so it belongs with the plain values here.
    for (const char* expression : {"1", "'a'", "true()", "current()"})
        EXPECT_TRUE(Parser(DOMString(expression), manager).evaluateAt(document.get())->empty())
            << expression;
    EXPECT_EQ(Parser(DOMString("//item"), manager).evaluateAt(document.get())->size(), 3u);
}

TEST(EvaluateAt, DefaultNamespaceElementsMatchUnprefixedNames) {
    const auto document = kovrin::test::xpath::mediaList();
    // The element is in urn:reply while the manager binds "" to "", so the test passes only if a
    // name without prefix matches whatever the namespace.
    auto reply = document->createElementNS(DOMString("urn:reply"), DOMString("result-code"));
    document->getDocumentElement()->appendChild(reply);
    // The search starts at the list's first child, but the leading // takes it to the document
    // first, so the element appended at the end of the list is found.
    const NodeSet found = Parser(DOMString("//result-code"), kovrin::test::xpath::namespaces())
                              .evaluateAt(document->getDocumentElement()->getFirstChild().get());
    ASSERT_EQ(found->size(), 1u);
    EXPECT_EQ(*found->begin(), static_cast<INode*>(reply.get()));
}

} // namespace
