/*
 * Turns a parsed expression tree into text by recursion, so that tests can compare trees as
 * strings. shape() finds the node's type with dynamic casts, formats paths through step(),
 * relative() and predicates(), and looks up binary operators and functions by type in two tables.
 * predicates() calls shape() again for the expression inside each bracket. A type that none of
 * this covers becomes "?".
 */
#include "tests/xpath/TreeShape.h"

#include <typeinfo>
#include <utility>

namespace kovrin::test::xpath {

using namespace CMFPDOM_TolvicNet_R2::XPathParser2;

namespace {

const char* axisName(Axis axis) {
    // Indexed by the enum's value, with an empty name at 0, so the order here must follow Axis.
    static const char* const names[] = {"",
                                        "ancestor",
                                        "ancestor-or-self",
                                        "attribute",
                                        "child",
                                        "descendant",
                                        "descendant-or-self",
                                        "following",
                                        "following-sibling",
                                        "namespace",
                                        "parent",
                                        "preceding",
                                        "preceding-sibling",
                                        "self"};
    return names[static_cast<int>(axis)];
}

template <class T> const T* as(const Operator& tree) {
    return dynamic_cast<const T*>(&tree);
}

std::string predicates(const OpBaseFilter& filter) {
    std::string text;
    for (const PredicatePtr& predicate : filter.predicates)
        text += "[" + shape(*predicate->expression) + "]";
    return text;
}

// A child step to m:item with the URI urn:m gives child::m:item{urn:m}. Other kinds of node test
// print localName alone, without prefix or URI.
std::string step(const OpStep& s) {
    std::string text = std::string(axisName(s.axis)) + "::";
    if (s.kind == NodeTestKind::Name) {
        if (!s.prefix.empty())
            text += s.prefix.str() + ":";
        text += s.localName.str();
        if (!s.namespaceURI.empty())
            text += "{" + s.namespaceURI.str() + "}";
    } else {
        text += s.localName.str();
    }
    return text + predicates(s);
}

std::string relative(const OpRelativeLocationPath& path) {
    std::string text;
    // A step's text is never empty, as it holds at least "::", so an empty text marks the first
    // step.
    for (const StepPtr& s : path.steps)
        text += (text.empty() ? "" : "/") + step(*s);
    return text;
}

// Matched by exact type: a class derived from one of these would not find its base's row. A new
// binary operator needs a row here, or shape() prints "?" for it.
const std::pair<const std::type_info&, const char*> binaryNames[] = {
    {typeid(OpOr), "or"},       {typeid(OpAnd), "and"},         {typeid(OpEqual), "eq"},
    {typeid(OpNotEqual), "ne"}, {typeid(OpLess), "lt"},         {typeid(OpLessEqual), "le"},
    {typeid(OpGreater), "gt"},  {typeid(OpGreaterEqual), "ge"}, {typeid(OpAdd), "add"},
    {typeid(OpSub), "sub"},     {typeid(OpMul), "mul"},         {typeid(OpDiv), "div"},
    {typeid(OpMod), "mod"},     {typeid(OpUnion), "union"},     {typeid(OpPathExpr_Slash), "slash"},
};

const std::pair<const std::type_info&, const char*> functionNames[] = {
    {typeid(OpFuncPosition), "position"}, {typeid(OpFuncLast), "last"},
    {typeid(OpFuncCount), "count"},       {typeid(OpFuncNumber), "number"},
    {typeid(OpFuncString), "string"},     {typeid(OpFuncBoolean), "boolean"},
    {typeid(OpFuncNot), "not"},           {typeid(OpFuncTrue), "true"},
    {typeid(OpFuncFalse), "false"},       {typeid(OpFuncCurrent), "current"},
};

} // namespace

std::string shape(const Operator& tree) {
    const std::type_info& type = typeid(tree);
    if (auto literal = as<OpLiteral>(tree))
        return "'" + literal->text.str() + "'";
    if (auto number = as<OpNumber>(tree))
        return std::to_string(number->value);
    if (auto negation = as<OpNeg>(tree))
        return "neg(" + shape(*negation->operand) + ")";
    if (auto s = as<OpStep>(tree))
        return step(*s);
    if (auto path = as<OpRelativeLocationPath>(tree))
        return relative(*path);
    // The path "/" alone has no relative path and stays "/".
    if (auto path = as<OpAbsoluteLocationPath>(tree))
        return "/" + (path->relativePath ? relative(*path->relativePath) : "");
    if (auto filter = as<OpFilter>(tree))
        return "filter(" + shape(*filter->primary) + ")" + predicates(*filter);
    // A tree that adds 1 to the product of 2 and 3 reads add(1,mul(2,3)).
    if (auto binary = as<BinaryOperator>(tree)) {
        for (const auto& [id, name] : binaryNames)
            if (id == type)
                return std::string(name) + "(" + shape(*binary->left) + "," +
                       shape(*binary->right) + ")";
    }
    if (auto function = as<FunctionOperator>(tree)) {
        for (const auto& [id, name] : functionNames) {
            if (id != type)
                continue;
            std::string text = std::string(name) + "(";
            // A call without arguments keeps its brackets, as in last().
            for (std::size_t i = 0; i < function->arguments.size(); ++i)
                text += (i ? "," : "") + shape(*function->arguments[i]);
            return text + ")";
        }
    }
    return "?";
}

} // namespace kovrin::test::xpath
