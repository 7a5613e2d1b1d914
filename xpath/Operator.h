#pragma once
// The expression tree. Trees are built once by the Parser and never changed;
// children are shared so that a subtree lives as long as its parent.

#include "xpath/Value.h"

#include <boost/shared_ptr.hpp>

#include <utility>
#include <vector>

namespace CMFPDOM_TolvicNet_R2::XPathParser2 {

class Operator {
public:
    virtual ~Operator() = default;
    // Writes the value of this subtree into result. The context and input
    // belong to the caller and are only read.
    virtual void evaluate(Value& result, const EvalContext& context, const Value& input) const = 0;
};

using OperatorPtr = boost::shared_ptr<Operator>;

class BinaryOperator : public virtual Operator {
public:
    BinaryOperator(OperatorPtr l, OperatorPtr r) : left(std::move(l)), right(std::move(r)) {}

    const OperatorPtr left;
    const OperatorPtr right;

protected:
    // Left first, then right, each with the caller's context and input.
    void evaluateOperands(Value& leftValue, Value& rightValue, const EvalContext& context,
                          const Value& input) const {
        left->evaluate(leftValue, context, input);
        right->evaluate(rightValue, context, input);
    }
};

class UnaryOperator : public virtual Operator {
public:
    explicit UnaryOperator(OperatorPtr o) : operand(std::move(o)) {}

    const OperatorPtr operand;
};

class FunctionOperator : public virtual Operator {
public:
    explicit FunctionOperator(std::vector<OperatorPtr> a) : arguments(std::move(a)) {}

    // In source order; each function decides which of them it evaluates.
    const std::vector<OperatorPtr> arguments;
};

} // namespace CMFPDOM_TolvicNet_R2::XPathParser2
