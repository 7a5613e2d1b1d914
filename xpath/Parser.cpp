/*
 * Turns the text of an expression into a shared operator tree and evaluates such a tree from a
 * given node. Construction does the whole parse: expr descends through one method per precedence
 * level, loosest first, down to paths, steps and primaries, and each method advances the one
 * shared cursor. A rule that finds nothing of its kind returns null so that its caller can try
 * another; once a rule is committed, as after an operator or an opening bracket, a missing part
 * throws instead. Names are resolved to namespaces while steps are built, so evaluation needs no
 * namespace manager. Two counters, for recursion and for tree nodes, bound the parse.
 */
#include "xpath/Parser.h"

#include "dom/interfaces/DOMException.h"
#include "xpath/EvaluationBudget.h"
#include "xpath/FunctionOperators.h"
#include "xpath/ValueOperators.h"

#include <boost/make_shared.hpp>

#include <cstdint>
#include <cstring>
#include <iterator>
#include <string_view>

namespace CMFPDOM_TolvicNet_R2::XPathParser2 {

using rezaz_GrendTolvicNet_R1::DOMException;
using rezaz_GrendTolvicNet_R1::S_OK;
using rezaz_GrendTolvicNet_R1::XPATH_E_NOT_CONSUMED;

namespace {

// The "C" locale's classification, whatever locale the host runs in; bytes
// from 0x80 up are never white space, letters or digits.
bool isSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
bool isLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool isNameStart(char c) {
    return isLetter(c) || c == '_';
}
// Since '-' belongs to names, "a-b" is a single name, while "a -b" is a subtraction.
bool isNameChar(char c) {
    return isNameStart(c) || isDigit(c) || c == '-' || c == '.';
}

// Gives the constructors of all binary node types one plain function signature, so that the rule
// tables can hold pointers to them.
template <class T> OperatorPtr makeBinary(OperatorPtr left, OperatorPtr right) {
    return boost::make_shared<T>(std::move(left), std::move(right));
}

template <class T> OperatorPtr makeFunction(std::vector<OperatorPtr> arguments) {
    return boost::make_shared<T>(std::move(arguments));
}

struct AxisName {
    std::string_view name;
    Axis axis;
};

// Entries are compared with a whole word, so their order does not matter, even where one name
// begins another.
constexpr AxisName axisNames[] = {
    {"ancestor-or-self", Axis::AncestorOrSelf},
    {"ancestor", Axis::Ancestor},
    {"attribute", Axis::Attribute},
    {"child", Axis::Child},
    {"descendant-or-self", Axis::DescendantOrSelf},
    {"descendant", Axis::Descendant},
    {"following-sibling", Axis::FollowingSibling},
    {"following", Axis::Following},
    {"namespace", Axis::Namespace},
    {"parent", Axis::Parent},
    {"preceding-sibling", Axis::PrecedingSibling},
    {"preceding", Axis::Preceding},
    {"self", Axis::Self},
};

} // namespace

// One operator of a precedence level. The token is matched by prefix, so within a table a token
// must stand before any shorter one that it starts with.
struct Parser::BinaryRule {
    const char* token;
    OperatorPtr (*make)(OperatorPtr, OperatorPtr);
};

struct Parser::FunctionRule {
    std::string_view name;
    OperatorPtr (*make)(std::vector<OperatorPtr>);
};

// Counts how deeply the rules have recursed into each other.
class Parser::Nesting {
public:
    explicit Nesting(Parser& parser) : parser_(parser) {
        // The 257th level throws. The destructor does not run then and the count stays raised,
        // which does no harm: nothing here catches the exception, so the parser under construction
        // is given up.
        if (++parser_.nesting_ > maxNesting)
            syntaxError();
    }
    ~Nesting() { --parser_.nesting_; }
    Nesting(const Nesting&) = delete;
    Nesting& operator=(const Nesting&) = delete;

private:
    Parser& parser_;
};

Parser::Parser(const DOMString& expression, SmartPtr<INamespaceManager> manager)
    : Parser(expression, std::move(manager), false) {}

Parser::Parser(const DOMString& expression) : Parser(expression, nullptr, true) {}

Parser::Parser(const DOMString& expression, SmartPtr<INamespaceManager> manager,
               bool defaultBindings)
    : text_(expression), cursor(text_.c_str()), namespaceManager(std::move(manager)),
      defaultBindings_(defaultBindings) {
    root = expr();
    // Trailing white space is allowed, but anything else left over is an error: "a b" parses as
    // the path "a" and then stops at "b". Empty text fails too, through the null root.
    skipWhitespace();
    if (!root || *cursor != '\0')
        syntaxError();
}

// Every tree node counts, so that no tree grows taller than the bound.
void Parser::countTreeNode() {
    // The nesting count alone would not do, because operator chains are built in a loop: "1+1+1"
    // makes five nodes, and a longer chain keeps deepening to the left while the nesting stays at
    // one.
    if (++treeNodes_ > maxTreeNodes)
        syntaxError();
}

// Nodes made here are counted before they are allocated. Code that builds a node through a rule's
// function pointer bypasses this and has to call countTreeNode itself.
template <class T, class... A> boost::shared_ptr<T> Parser::make(A&&... arguments) {
    countTreeNode();
    return boost::make_shared<T>(std::forward<A>(arguments)...);
}

bool Parser::resolve(const DOMString& prefix, DOMString& uri) const {
    // A manager, when there is one, has the final say, also for the empty prefix. Under the
    // default bindings uri is left as the caller passed it, which is empty in finishStep.
    if (namespaceManager)
        return namespaceManager->lookupNamespaceURI(prefix, uri) == S_OK;
    return defaultBindings_ && prefix.empty();
}

void Parser::syntaxError() {
    throw DOMException<XPATH_E_NOT_CONSUMED>();
}

void Parser::skipWhitespace() {
    while (isSpace(*cursor))
        ++cursor;
}

// Tokens match by prefix: what follows them is not looked at.
bool Parser::token(const char* literal) {
    // White space is skipped even if the match then fails. A failed call otherwise leaves the
    // cursor alone, so callers can try one token after another.
    skipWhitespace();
    const char* at = cursor;
    // The text's terminating NUL differs from every literal byte.
    while (*literal && *at == *literal) {
        ++at;
        ++literal;
    }
    if (*literal)
        return false;
    cursor = at;
    return true;
}

// On return the cursor stands on the first character of the view, which points into the parser's
// text. Callers rely on this when they accept a word with cursor += word.size(). The view is empty
// where no name starts.
std::string_view Parser::nameAhead() {
    skipWhitespace();
    const char* end = cursor;
    if (isNameStart(*end))
        while (isNameChar(*++end)) {
        }
    return std::string_view(cursor, static_cast<std::size_t>(end - cursor));
}

bool Parser::ncName(DOMString& name) {
    const std::string_view word = nameAhead();
    if (word.empty())
        return false;
    name.assign(word.data(), word.size());
    cursor += word.size();
    return true;
}

// Builds left-associative chains: "8-3-2" becomes (8-3)-2, as the tree so far is the left operand
// of each new node. Precedence comes from the operand method, which reads the next tighter level.
// Operators are looked for only after a complete operand, which is how "* * *" reads as a name
// test, a multiplication and another name test.
OperatorPtr Parser::binaryChain(OperatorPtr (Parser::*operand)(), const BinaryRule* rules,
                                std::size_t count) {
    OperatorPtr tree = (this->*operand)();
    // Null means that no expression starts here. It passes up through all levels, so that an empty
    // argument list, for instance, can be recognised.
    if (!tree)
        return tree;
    for (;;) {
        const BinaryRule* rule = rules;
        while (rule != rules + count && !token(rule->token))
            ++rule;
        if (rule == rules + count)
            return tree;
        OperatorPtr right = (this->*operand)();
        if (!right)
            syntaxError();
        countTreeNode();
        tree = rule->make(std::move(tree), std::move(right));
    }
}

OperatorPtr Parser::expr() {
    // Parentheses, predicates and function arguments all come back through expr, so this one count
    // covers their recursion.
    Nesting nesting(*this);
    return orExpr();
}

OperatorPtr Parser::orExpr() {
    static constexpr BinaryRule rules[] = {{"or", makeBinary<OpOr>}};
    return binaryChain(&Parser::andExpr, rules, std::size(rules));
}

OperatorPtr Parser::andExpr() {
    static constexpr BinaryRule rules[] = {{"and", makeBinary<OpAnd>}};
    return binaryChain(&Parser::equalityExpr, rules, std::size(rules));
}

OperatorPtr Parser::equalityExpr() {
    static constexpr BinaryRule rules[] = {{"!=", makeBinary<OpNotEqual>},
                                           {"=", makeBinary<OpEqual>}};
    return binaryChain(&Parser::relationalExpr, rules, std::size(rules));
}

OperatorPtr Parser::relationalExpr() {
    // The two-character tokens come first: if ">" were tried before ">=", it would match and leave
    // "=" where the right operand must start.
    static constexpr BinaryRule rules[] = {{">=", makeBinary<OpGreaterEqual>},
                                           {">", makeBinary<OpGreater>},
                                           {"<=", makeBinary<OpLessEqual>},
                                           {"<", makeBinary<OpLess>}};
    return binaryChain(&Parser::additiveExpr, rules, std::size(rules));
}

OperatorPtr Parser::additiveExpr() {
    static constexpr BinaryRule rules[] = {{"+", makeBinary<OpAdd>}, {"-", makeBinary<OpSub>}};
    return binaryChain(&Parser::multiplicativeExpr, rules, std::size(rules));
}

OperatorPtr Parser::multiplicativeExpr() {
    static constexpr BinaryRule rules[] = {
        {"*", makeBinary<OpMul>}, {"div", makeBinary<OpDiv>}, {"mod", makeBinary<OpMod>}};
    return binaryChain(&Parser::unaryExpr, rules, std::size(rules));
}

OperatorPtr Parser::unaryExpr() {
    if (!token("-"))
        return unionExpr();
    // A run of minus signs recurses here without passing through expr, so it needs its own count.
    // The operand falls through to unionExpr, so "-a|b" negates the whole union.
    Nesting nesting(*this);
    OperatorPtr operand = unaryExpr();
    if (!operand)
        syntaxError();
    return make<OpNeg>(std::move(operand));
}

OperatorPtr Parser::unionExpr() {
    static constexpr BinaryRule rules[] = {{"|", makeBinary<OpUnion>}};
    return binaryChain(&Parser::pathExpr, rules, std::size(rules));
}

OperatorPtr Parser::pathExpr() {
    // Location paths go first. A step declines a known function name followed by "(", and
    // literals, numbers and parentheses do not start one either, so these reach filterExpr.
    if (OperatorPtr path = locationPath())
        return path;
    OperatorPtr filter = filterExpr();
    if (!filter)
        return filter;
    const bool doubleSlash = token("//");
    if (!doubleSlash && !token("/"))
        return filter;
    RelativePathPtr path = pathAfterSlash(doubleSlash, {});
    return make<OpPathExpr_Slash>(std::move(filter), std::move(path));
}

OperatorPtr Parser::locationPath() {
    // "//" has to be tested before "/", which would match its first character.
    if (token("//"))
        return make<OpAbsoluteLocationPath>(pathAfterSlash(true, {}));
    // A lone "/" is valid: relativeLocationPath then returns null, and the absolute path with no
    // relative part selects the topmost node.
    if (token("/"))
        return make<OpAbsoluteLocationPath>(relativeLocationPath());
    return relativeLocationPath();
}

RelativePathPtr Parser::relativeLocationPath() {
    StepPtr first = step();
    if (!first)
        return nullptr;
    std::vector<StepPtr> steps{std::move(first)};
    continuePath(steps);
    return make<OpRelativeLocationPath>(std::move(steps));
}

// The rest of a path after "/" or "//", which must go on with a step.
RelativePathPtr Parser::pathAfterSlash(bool doubleSlash, std::vector<StepPtr> steps) {
    // "//" is shorthand for a step of its own, so "a//b" yields three steps: a,
    // descendant-or-self::node() and b.
    if (doubleSlash)
        steps.push_back(descendantOrSelfStep());
    StepPtr next = step();
    if (!next)
        syntaxError();
    steps.push_back(std::move(next));
    continuePath(steps);
    return make<OpRelativeLocationPath>(std::move(steps));
}

void Parser::continuePath(std::vector<StepPtr>& steps) {
    for (;;) {
        const bool doubleSlash = token("//");
        if (!doubleSlash && !token("/"))
            return;
        if (doubleSlash)
            steps.push_back(descendantOrSelfStep());
        StepPtr next = step();
        if (!next)
            syntaxError();
        steps.push_back(std::move(next));
    }
}

// Built directly because finishStep would go on to read predicates at the cursor. With any node
// accepted and no predicates, evaluation can merge this step with a following child step without
// predicates into a single descendant walk; "//b[1]" is not merged, since its positions count
// among the children of each parent.
StepPtr Parser::descendantOrSelfStep() {
    return make<OpStep>(Axis::DescendantOrSelf, NodeTestKind::AnyNode, DOMString("node()"),
                        DOMString(), DOMString(), std::vector<PredicatePtr>());
}

// Axis, text/node and function names are looked up as whole words. That
// matches exactly what matching them as prefixes of longer words would:
// such a prefix is followed by "::" or "(" only where the word ends.
StepPtr Parser::step() {
    // Kept from before the axis, so that when no step is found the primary expression reads from
    // the same place.
    const char* const start = cursor;
    Axis axis = Axis::Child;
    bool axisGiven = token("@");
    if (axisGiven) {
        axis = Axis::Attribute;
    } else {
        const std::string_view word = nameAhead();
        for (const AxisName& candidate : axisNames) {
            if (word != candidate.name)
                continue;
            // Without "::" the word is read again as a name test.
            cursor += word.size();
            axisGiven = token("::");
            if (axisGiven)
                axis = candidate.axis;
            else
                cursor = start;
            break;
        }
    }
    const char* const afterAxis = cursor;
    // ".." before ".", which would match its first half.
    if (token(".."))
        return finishStep(Axis::Parent, NodeTestKind::AnyNode, DOMString("#node()"), DOMString());
    if (token("."))
        return finishStep(Axis::Self, NodeTestKind::AnyNode, DOMString("#node()"), DOMString());
    const std::string_view word = nameAhead();
    using namespace std::string_view_literals;
    const bool text = word == "text"sv;
    // Without the parentheses, "text" and "node" are ordinary element names, so the cursor goes
    // back and the word is read again below.
    if (text || word == "node"sv) {
        cursor += word.size();
        if (token("(") && token(")"))
            return finishStep(axis, text ? NodeTestKind::Text : NodeTestKind::AnyNode,
                              DOMString(text ? "#text()" : "#node()"), DOMString());
        cursor = afterAxis;
    }
    // A function name followed by "(" starts a function call, which the
    // primary expression reads. A call that then fails to parse is a syntax
    // error either way, so looking ahead to the "(" is enough.
    if (functionNamed(word)) {
        cursor += word.size();
        const bool call = token("(");
        // For a call the cursor returns to the very start; otherwise just behind the axis, so that
        // an element named "count" can still be selected.
        cursor = call ? start : afterAxis;
        if (call)
            return nullptr;
    }
    if (token("*"))
        return finishStep(axis, NodeTestKind::Name, DOMString("*"), DOMString());
    DOMString first;
    if (!ncName(first)) {
        // After an explicit axis or "@" a node test must follow. Without one, null simply tells
        // the caller that there is no step here.
        if (axisGiven)
            syntaxError();
        cursor = start;
        return nullptr;
    }
    // The name read first turns out to be a prefix if ":" follows: "p:b" gives prefix "p" and
    // local name "b", and "p:*" gives "p" and "*".
    if (!token(":"))
        return finishStep(axis, NodeTestKind::Name, std::move(first), DOMString());
    DOMString local;
    if (token("*"))
        local = "*";
    else if (!ncName(local))
        syntaxError();
    return finishStep(axis, NodeTestKind::Name, std::move(local), std::move(first));
}

StepPtr Parser::finishStep(Axis axis, NodeTestKind kind, DOMString localName, DOMString prefix) {
    DOMString uri;
    // Name tests must resolve even when they have no prefix; text() and node() tests carry no
    // namespace and skip the lookup.
    if (kind == NodeTestKind::Name && !resolve(prefix, uri))
        syntaxError();
    return make<OpStep>(axis, kind, std::move(localName), std::move(prefix), std::move(uri),
                        predicates());
}

std::vector<PredicatePtr> Parser::predicates() {
    std::vector<PredicatePtr> list;
    while (token("[")) {
        OperatorPtr expression = expr();
        if (!expression || !token("]"))
            syntaxError();
        list.push_back(make<OpPredicate>(std::move(expression)));
    }
    return list;
}

OperatorPtr Parser::filterExpr() {
    OperatorPtr primary = primaryExpr();
    if (!primary)
        return primary;
    std::vector<PredicatePtr> list = predicates();
    // A bare primary must not be wrapped: OpFilter throws when its operand is not a node-set, so a
    // plain number or string would fail to evaluate.
    if (list.empty())
        return primary;
    return make<OpFilter>(std::move(primary), std::move(list));
}

// The alternatives can be tried in turn because each one that returns null has moved the cursor
// past white space at most.
OperatorPtr Parser::primaryExpr() {
    if (OperatorPtr tree = literal())
        return tree;
    if (OperatorPtr tree = number())
        return tree;
    if (OperatorPtr tree = functionCall())
        return tree;
    if (!token("("))
        return nullptr;
    OperatorPtr inner = expr();
    if (!inner || !token(")"))
        syntaxError();
    // Parentheses leave no node behind; the shape of the tree carries the grouping.
    return inner;
}

OperatorPtr Parser::literal() {
    skipWhitespace();
    const char delimiter = *cursor;
    if (delimiter != '\'' && delimiter != '"')
        return nullptr;
    const char* const start = cursor + 1;
    // The other kind of quote may appear inside, and there is no escape: the literal ends at the
    // next quote of the kind that opened it.
    const char* const end = std::strchr(start, delimiter);
    if (!end)
        syntaxError();
    cursor = end + 1;
    return make<OpLiteral>(DOMString(start, end));
}

OperatorPtr Parser::number() {
    skipWhitespace();
    // Only whole digits are read. A sign is left to unaryExpr, and "1.5" is rejected because ".5"
    // remains unread.
    if (!isDigit(*cursor))
        return nullptr;
    // Accumulated without an overflow check: long numbers wrap modulo 2^32.
    std::uint32_t value = 0;
    while (isDigit(*cursor))
        value = value * 10u + static_cast<std::uint32_t>(*cursor++ - '0');
    return make<OpNumber>(static_cast<Number>(value));
}

// Both step and functionCall ask this table, so they agree on which words are functions. The
// pointer returned refers to static data and stays valid.
const Parser::FunctionRule* Parser::functionNamed(std::string_view word) {
    static constexpr FunctionRule rules[] = {
        {"position", makeFunction<OpFuncPosition>}, {"last", makeFunction<OpFuncLast>},
        {"count", makeFunction<OpFuncCount>},       {"number", makeFunction<OpFuncNumber>},
        {"string", makeFunction<OpFuncString>},     {"boolean", makeFunction<OpFuncBoolean>},
        {"not", makeFunction<OpFuncNot>},           {"true", makeFunction<OpFuncTrue>},
        {"false", makeFunction<OpFuncFalse>},       {"current", makeFunction<OpFuncCurrent>},
    };
    for (const FunctionRule& rule : rules)
        if (word == rule.name)
            return &rule;
    return nullptr;
}

OperatorPtr Parser::functionCall() {
    const std::string_view word = nameAhead();
    const FunctionRule* rule = functionNamed(word);
    if (!rule)
        return nullptr;
    const char* const start = cursor;
    cursor += word.size();
    if (token("(")) {
        std::vector<OperatorPtr> arguments;
        while (OperatorPtr argument = expr()) {
            arguments.push_back(std::move(argument));
            token(",");
        }
        if (token(")")) {
            // The rule's pointer does not go through make, so the node is counted here.
            countTreeNode();
            return rule->make(std::move(arguments));
        }
    }
    cursor = start;
    return nullptr;
}

NodeSet evaluateTreeAt(const Operator& tree, INode* contextNode) {
    const EvaluationBudget budget;
    // The start node serves both as the current node and as the context node, at zero-based
    // position 0 in a list of size 1.
    const EvalContext context{contextNode, contextNode, 0, 1};
    Value result;
    tree.evaluate(result, context, Value(contextNode));
    if (holds<NodeSet>(result))
        return boost::any_cast<NodeSet>(result);
    return emptyNodeSet();
}

NodeSet Parser::evaluateAt(INode* contextNode) const {
    return evaluateTreeAt(*root, contextNode);
}

} // namespace CMFPDOM_TolvicNet_R2::XPathParser2
