/*
 * Checks the trees Parser builds, written out as text by shape, and the expressions it refuses.
 * Tables of expression and expected text feed one parameterized test, grouped by paths, axes,
 * operators, primaries and functions. Separate tests cover what depends on the namespace manager,
 * on a NUL inside the text, or on sheer size. Nothing is evaluated here, so a row such as 'x'[1]
 * may parse although it could not be evaluated.
 */
#include "dom/interfaces/DOMException.h"
#include "tests/xpath/TestNamespaces.h"
#include "tests/xpath/TreeShape.h"
#include "xpath/Parser.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace CMFPDOM_TolvicNet_R2::XPathParser2;
using rezaz_GrendTolvicNet_R1::IDOMException;
using rezaz_GrendTolvicNet_R1::XPATH_E_NOT_CONSUMED;

const char* const rejected = "";

struct ParseCase {
    const char* expression;
    const char* tree; // rejected: the parser raises 0x80048202
};

// What the parser builds, or "rejected" with the code it raised.
std::string parse(const std::string& expression,
                  SmartPtr<INamespaceManager> manager = kovrin::test::xpath::namespaces()) {
    // The parser is a temporary that lives until shape has returned, so its root stays valid while
    // it is read.
    try {
        return kovrin::test::xpath::shape(*Parser(DOMString(expression), manager).root);
    } catch (const IDOMException& e) {
        // An exception with another code gives a text that no table row expects, so the row fails
        // instead of passing as a rejection.
        return e.getCode() == XPATH_E_NOT_CONSUMED ? rejected : "wrong code";
    }
}

class ParseTable : public testing::TestWithParam<ParseCase> {};

TEST_P(ParseTable, BuildsTreeOrRejects) {
    EXPECT_EQ(parse(GetParam().expression), GetParam().tree) << GetParam().expression;
}

// "//" is written out as a descendant-or-self::node() step, and its slashes must touch. Blanks
// between other tokens are skipped. "text" and "node" are node tests only with parentheses after
// them, otherwise element names. The dot forms bring their own axis, which replaces one written
// before them.
const ParseCase paths[] = {
    {"a", "child::a"},
    {"/", "/"},
    {"//result-code", "/descendant-or-self::node()/child::result-code"},
    {"/a/b", "/child::a/child::b"},
    {"a//b", "child::a/descendant-or-self::node()/child::b"},
    {"@x", "attribute::x"},
    {"@*", "attribute::*"},
    {"..", "parent::#node()"},
    {".", "self::#node()"},
    {"child::..[1]", "parent::#node()[1]"},
    {"@.[2]", "self::#node()[2]"},
    {"text()", "child::#text()"},
    {"attribute::text ( )", "attribute::#text()"},
    {"node()", "child::#node()"},
    {"text", "child::text"},
    {"node", "child::node"},
    {"text(1)", rejected},
    {"*", "child::*"},
    {"p:a", "child::p:a{urn:p}"},
    {"p : a", "child::p:a{urn:p}"},
    {"p:*", "child::p:*{urn:p}"},
    {"unbound:a", rejected},
    {"p:", rejected},
    {"a::b", rejected},
    {"a/", rejected},
    {"//", rejected},
    {"a//", rejected},
    {"/ /a", rejected},
    {"@", rejected},
    {"child::", rejected},
    {"child::1", rejected},
};

const ParseCase axes[] = {
    {"ancestor::a", "ancestor::a"},
    {"ancestor-or-self::a", "ancestor-or-self::a"},
    {"attribute::a", "attribute::a"},
    {"child::a", "child::a"},
    {"descendant::a", "descendant::a"},
    {"descendant-or-self::a", "descendant-or-self::a"},
    {"following::a", "following::a"},
    {"following-sibling::a", "following-sibling::a"},
    {"namespace::a", "namespace::a"},
    {"parent::a", "parent::a"},
    {"preceding::a", "preceding::a"},
    {"preceding-sibling::a", "preceding-sibling::a"},
    {"self::a", "self::a"},
    {"preceding-sibling :: *", "preceding-sibling::*"},
    // Axis names without "::" are element names.
    {"child", "child::child"},
    {"parent/namespace", "child::parent/child::namespace"},
    {"ancestors", "child::ancestors"},
    {"self::child", "self::child"},
};

// Operators of equal rank group to the left: 1-2-3 is (1-2)-3, not 1-(2-3). Union binds tighter
// than unary minus, and "and" tighter than "or". A "*" is a name test where an operand is due and
// multiplication after one, so "* * *" is a product while "**" lacks its right side.
const ParseCase operators[] = {
    {"a|b|c", "union(union(child::a,child::b),child::c)"},
    {"1+2*3", "add(1,mul(2,3))"},
    {"1-2-3", "sub(sub(1,2),3)"},
    {"6 div 2 mod 4", "mod(div(6,2),4)"},
    {"- -1", "neg(neg(1))"},
    {"-a|b", "neg(union(child::a,child::b))"},
    {"1<2<=3>4>=5", "ge(gt(le(lt(1,2),3),4),5)"},
    {"a!=b=c", "eq(ne(child::a,child::b),child::c)"},
    {"a or b and c", "or(child::a,and(child::b,child::c))"},
    {"1 = 2 or 3 < 4", "or(eq(1,2),lt(3,4))"},
    {"a*b", "mul(child::a,child::b)"},
    {"**", rejected},
    {"* * *", "mul(child::*,child::*)"},
    // Keywords match by prefix after an operand; at a step they are names.
    {"a orb", "or(child::a,child::b)"},
    {"a andor", "and(child::a,child::or)"},
    {"7 divx", "div(7,child::x)"},
    {"a modb", "mod(child::a,child::b)"},
    {"or", "child::or"},
    {"div div div", "div(child::div,child::div)"},
    {"1 +", rejected},
    {"-", rejected},
    {"a or", rejected},
    {"1 2", rejected},
    {"a b", rejected},
};

// Number literals are whole and wrap to 32 signed bits: 4294967297 is 2^32 + 1 and becomes 1. A
// predicate after parentheses or a literal filters that whole result, while one after a name
// belongs to the step. A path that continues from such a primary becomes a slash node.
const ParseCase primaries[] = {
    {"42", "42"},
    {"4294967297", "1"},
    {"2147483648", "-2147483648"},
    {"1.5", rejected},
    {"'a\"b'", "'a\"b'"},
    {"\"it's\"", "'it's'"},
    {"''", "''"},
    {"'open", rejected},
    {"(1)", "1"},
    {"(1", rejected},
    {"(1))", rejected},
    {"()", rejected},
    {"(a)[1]", "filter(child::a)[1]"},
    {"'x'[1]", "filter('x')[1]"},
    {"[1]", rejected},
    {"a[1][b]", "child::a[1][child::b]"},
    {"a[1]/b", "child::a[1]/child::b"},
    {"a[1", rejected},
    {"a[]", rejected},
    {"a[1]]", rejected},
    {"a[b[1]", rejected},
    {"current()/a", "slash(current(),child::a)"},
    {"(a)//b", "slash(child::a,descendant-or-self::node()/child::b)"},
    {"current()/", rejected},
    {"$x", rejected},
    {"", rejected},
    {"   ", rejected},
    {" \t\n\v\f\ra\r\n ", "child::a"},
};

// Commas between arguments may be missing or trail, but none may lead or be doubled. The number of
// arguments is not checked, as true(1, 2) shows. A function name without parentheses is an element
// name, and a call cannot stand after "/" or an axis.
const ParseCase functions[] = {
    {"position()", "position()"},
    {"last ( )", "last()"},
    {"count(a b)", "count(child::a,child::b)"},
    {"count(a, b,)", "count(child::a,child::b)"},
    {"count(a,,b)", rejected},
    {"count(,a)", rejected},
    {"true(1, 2)", "true(1,2)"},
    {"not(false())", "not(false())"},
    {"boolean(number(string()))", "boolean(number(string()))"},
    {"current()", "current()"},
    {"count", "child::count"},
    {"last", "child::last"},
    {"counting(a)", rejected},
    {"sum(a)", rejected},
    {"count(a", rejected},
    {"count(a +)", rejected},
    {"a/count(b)", rejected},
    {"child::count(1)", rejected},
};

// Test names end in the row's index, so a row inserted in the middle of a table renumbers the ones
// after it.
INSTANTIATE_TEST_SUITE_P(Paths, ParseTable, testing::ValuesIn(paths));
INSTANTIATE_TEST_SUITE_P(Axes, ParseTable, testing::ValuesIn(axes));
INSTANTIATE_TEST_SUITE_P(Operators, ParseTable, testing::ValuesIn(operators));
INSTANTIATE_TEST_SUITE_P(Primaries, ParseTable, testing::ValuesIn(primaries));
INSTANTIATE_TEST_SUITE_P(Functions, ParseTable, testing::ValuesIn(functions));

TEST(Parser, ResolvesNamesThroughTheManager) {
    // Unprefixed names go through the empty prefix, which must be bound.
    EXPECT_EQ(parse("a", kovrin::test::xpath::namespaces({{"p", "urn:p"}}, false)), rejected);
    // The prefixed name never consults the empty prefix, so it resolves even though that one is
    // unbound.
    EXPECT_EQ(parse("p:a", kovrin::test::xpath::namespaces({{"p", "urn:p"}}, false)),
              "child::p:a{urn:p}");
    EXPECT_EQ(parse("a", kovrin::test::xpath::namespaces({{"", "urn:default"}}, false)),
              "child::a{urn:default}");
    // Without a manager, expressions without name tests still parse.
    EXPECT_EQ(parse("a", nullptr), rejected);
    EXPECT_EQ(parse("1 + count(.)", nullptr), "add(1,count(self::#node()))");
    // The bindings of a fresh manager: "" to "" alone.
    EXPECT_EQ(kovrin::test::xpath::shape(*Parser(DOMString("a/*")).root), "child::a/child::*");
    // The default manager binds no p, so the constructor itself throws.
    EXPECT_THROW(Parser(DOMString("p:a")), IDOMException);
}

TEST(Parser, StopsAtTheTerminatingNul) {
    // The explicit length keeps the NUL and the b in the string; without it the text would already
    // end at a, and the test would prove nothing.
    EXPECT_EQ(parse(std::string("a\0b", 3)), "child::a");
}

std::string repeated(const std::string& piece, std::size_t times) {
    std::string text;
    for (std::size_t i = 0; i < times; ++i)
        text += piece;
    return text;
}

TEST(Parser, HostileExpressionsAreRejectedNotFatal) {
    const std::string deep = repeated("(", 100) + "1" + repeated(")", 100);
    // Parentheses leave no node in the tree, so 100 levels still come out as a bare 1.
    EXPECT_EQ(parse(deep), "1");
    EXPECT_EQ(parse(repeated("(", 100000) + "1" + repeated(")", 100000)), rejected);
    EXPECT_EQ(parse(repeated("-", 100000) + "1"), rejected);
    EXPECT_EQ(parse(repeated("a[", 100000) + "1" + repeated("]", 100000)), rejected);
    // Length is limited too, not just nesting: these predicates stand side by side, and the
    // additions below form one flat chain in the text.
    EXPECT_EQ(parse("a" + repeated("[1]", 100000)), rejected);
    EXPECT_EQ(parse("1" + repeated("+1", 100000)), rejected);
    EXPECT_EQ(parse(repeated("count(", 100000)), rejected);
    // Calls nested at a step start are read once, not once per level.
    const std::string calls = repeated("boolean(", 200) + "1" + repeated(")", 200);
    // If each level read its argument twice, 200 levels would need about 2^200 reads and the test
    // would never end.
    EXPECT_NE(parse(calls), rejected);
}

} // namespace
