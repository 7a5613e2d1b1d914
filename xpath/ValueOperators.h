/*
 * Declares the tree's constant leaves and the inner nodes that combine operand values. A leaf
 * answers with the value fixed at its construction, whatever the context; an inner node works from
 * what its operands evaluate to. Comparison and arithmetic are one template each, so the operation
 * is part of the node's type and takes no field.
 */
#pragma once
// Literals and the operators on numbers, strings and booleans.

#include "xpath/Operator.h"

namespace CMFPDOM_TolvicNet_R2::XPathParser2 {

class OpLiteral : public virtual Operator {
public:
    explicit OpLiteral(DOMString t) : text(std::move(t)) {}
    void evaluate(Value& result, const EvalContext& context, const Value& input) const override;

    const DOMString text;
};

class OpNumber : public virtual Operator {
public:
    explicit OpNumber(Number v) : value(v) {}
    void evaluate(Value& result, const EvalContext& context, const Value& input) const override;

    const Number value;
};

class OpOr : public BinaryOperator {
public:
    using BinaryOperator::BinaryOperator;
    // A true left operand settles the answer and right is not evaluated, so an error right would
    // raise, such as a division by zero, does not surface.
    void evaluate(Value& result, const EvalContext& context, const Value& input) const override;
};

class OpAnd : public BinaryOperator {
public:
    using BinaryOperator::BinaryOperator;
    // Mirrors OpOr: right is evaluated only when left converts to true.
    void evaluate(Value& result, const EvalContext& context, const Value& input) const override;
};

enum class Relation { Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual };

template <Relation R> class OpComparison : public BinaryOperator {
public:
    using BinaryOperator::BinaryOperator;
    void evaluate(Value& result, const EvalContext& context, const Value& input) const override;
};

using OpEqual = OpComparison<Relation::Equal>;
using OpNotEqual = OpComparison<Relation::NotEqual>;
using OpLess = OpComparison<Relation::Less>;
using OpLessEqual = OpComparison<Relation::LessEqual>;
using OpGreater = OpComparison<Relation::Greater>;
using OpGreaterEqual = OpComparison<Relation::GreaterEqual>;

// A new operation needs a branch in compute() and an explicit instantiation beside the others.
enum class Arithmetic { Add, Sub, Mul, Div, Mod };

template <Arithmetic A> class OpArithmetic : public BinaryOperator {
public:
    using BinaryOperator::BinaryOperator;
    // Unlike OpOr and OpAnd, needs both operands, and evaluates them before converting either to a
    // Number.
    void evaluate(Value& result, const EvalContext& context, const Value& input) const override;
};

using OpAdd = OpArithmetic<Arithmetic::Add>;
using OpSub = OpArithmetic<Arithmetic::Sub>;
using OpMul = OpArithmetic<Arithmetic::Mul>;
using OpDiv = OpArithmetic<Arithmetic::Div>;
using OpMod = OpArithmetic<Arithmetic::Mod>;

class OpNeg : public UnaryOperator {
public:
    using UnaryOperator::UnaryOperator;
    void evaluate(Value& result, const EvalContext& context, const Value& input) const override;
};

} // namespace CMFPDOM_TolvicNet_R2::XPathParser2
