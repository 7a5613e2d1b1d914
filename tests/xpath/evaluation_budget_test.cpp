#include "dom/CDocument.h"
#include "dom/interfaces/INodeList.h"
#include "tests/xpath/Fixture.h"
#include "xpath/Errors.h"
#include "xpath/EvaluationBudget.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

using namespace rezaz_GrendTolvicNet_R1;
using CMFPDOM_TolvicNet_R2::XPathParser2::EvaluationBudget;
using CMFPDOM_TolvicNet_R2::XPathParser2::EvaluationLimitError;

// "//*" inside depth - 1 predicates: every level walks the whole tree once
// per candidate of the level above.
std::string nestedAbsolutePaths(int depth) {
    std::string expression = "//*";
    for (int i = 1; i < depth; ++i)
        expression = "//*[" + expression + "]";
    return expression;
}

class EvaluationBudgetTest : public testing::Test {
protected:
    std::int32_t count(const std::string& expression) {
        return document->selectNodes(DOMString(expression.c_str()), nullptr)->getLength();
    }

    SmartPtr<IDocument> document = kovrin::test::xpath::mediaList();
};

TEST_F(EvaluationBudgetTest, WorkThatMultipliesEndsInTheLimitError) {
    const std::int32_t elements = count("//*");
    const EvaluationBudget budget(1 << 16);
    // The fixture's thirty-odd nodes give two levels about a thousand
    // visits and six levels about a billion.
    EXPECT_EQ(count(nestedAbsolutePaths(2)), elements);
    EXPECT_THROW(count(nestedAbsolutePaths(6)), EvaluationLimitError);
}

TEST_F(EvaluationBudgetTest, ClimbsToTheTopAreSpentToo) {
    constexpr int depth = 2000;
    SmartPtr<INode> below = document->getDocumentElement();
    for (int i = 0; i < depth; ++i)
        below = below->appendChild(document->createElement(DOMString("d")));
    // Each candidate climbs to the top: two million parents in all.
    EXPECT_EQ(count("//d[/]"), depth);
    const EvaluationBudget budget(1 << 16);
    EXPECT_THROW(count("//d[/]"), EvaluationLimitError);
}

TEST_F(EvaluationBudgetTest, ABudgetBoundsEveryEvaluationWithinIt) {
    {
        const EvaluationBudget budget(1000);
        EXPECT_THROW(for (int i = 0; i < 1000; ++i) count("//*"), EvaluationLimitError);
    }
    // Spent budgets do not outlive their scope.
    EXPECT_GT(count("//*"), 0);
}

// Without a budget a single node ends the walk at the first match; under
// one the walk goes on, so the same work is spent whatever is asked.
TEST_F(EvaluationBudgetTest, ASingleNodeSpendsTheWholeWalk) {
    const SmartPtr<INode> list = document->getDocumentElement();
    for (int i = 0; i < 5000; ++i)
        list->appendChild(document->createElement(DOMString("d")));
    EXPECT_TRUE(document->selectSingleNode(DOMString("//item"), nullptr));
    const EvaluationBudget budget(1000);
    EXPECT_THROW(document->selectSingleNode(DOMString("//item"), nullptr), EvaluationLimitError);
}

// The child steps after "//x" are taken on the walk that x is, and spend
// what the steps one by one spend: the least budget that lets a path
// through is the same as for the path in parts, which takes them one by
// one. Same-named elements inside each other put a node into the
// selections of several steps at once.
TEST(EvaluationBudgetOfOneWalk, StepsOnTheWalkSpendAsTheStepsOneByOne) {
    const SmartPtr<IDocument> document = CMFPDOM_TolvicNet_R2::CDocument::create();
    const SmartPtr<INode> top = document->appendChild(document->loadXmlString(
        DOMString("<r><a><b/><a><b/><c><b/></c><a><a/></a></a><b/></a><a><b>t</b></a></r>"),
        false));
    ASSERT_TRUE(top);
    const auto leastBudget = [&](const char* expression) {
        for (std::uint64_t visits = 0;; ++visits) {
            try {
                const EvaluationBudget budget(visits);
                top->selectNodes(DOMString(expression), nullptr);
                return visits;
            } catch (const EvaluationLimitError&) {
            }
        }
    };
    const struct {
        const char* whole;
        const char* inParts;
    } cases[] = {
        {"//a/b", "(//a)/b"},       {"//a/a/b", "((//a)/a)/b"},
        {"//a/a/a", "((//a)/a)/a"}, {"//*/*/node()", "((//*)/*)/node()"},
        {"a//a/b", "(a//a)/b"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(leastBudget(c.whole), leastBudget(c.inParts)) << c.whole;
}

} // namespace
