/*
 * Computes constants, the two logical operators, arithmetic and negation. A compound operator
 * hands its own context and input down to its operands, converts what comes back with toBoolean()
 * or toNumber(), and stores a bool or Number in result. Arithmetic goes through compute(), which
 * picks its formula at compile time.
 */
#include "xpath/ValueOperators.h"

#include "xpath/Conversions.h"
#include "xpath/Errors.h"

#include <cstdint>
#include <limits>

namespace CMFPDOM_TolvicNet_R2::XPathParser2 {

namespace {

// Sums, differences, products and negations wrap around in 32 bits.
Number wrap(std::uint32_t bits) {
    return static_cast<Number>(bits);
}
std::uint32_t bitsOf(Number value) {
    return static_cast<std::uint32_t>(value);
}

template <Arithmetic A> Number compute(Number left, Number right) {
    // The detour through unsigned values is needed because signed overflow is undefined:
    // 2147483647 + 1 comes out as -2147483648.
    if constexpr (A == Arithmetic::Add)
        return wrap(bitsOf(left) + bitsOf(right));
    if constexpr (A == Arithmetic::Sub)
        return wrap(bitsOf(left) - bitsOf(right));
    if constexpr (A == Arithmetic::Mul)
        return wrap(bitsOf(left) * bitsOf(right));
    if constexpr (A == Arithmetic::Div || A == Arithmetic::Mod) {
        // Dividing by zero is undefined for / and % alike, so Div and Mod both throw before
        // reaching them.
        if (right == 0)
            throw DivisionByZeroError();
        // The least value divided by -1 is the one quotient that does not
        // fit; it wraps to itself, and the remainder is 0.
        if (right == -1)
            return A == Arithmetic::Div ? wrap(0u - bitsOf(left)) : 0;
        // The quotient truncates toward zero and the remainder takes the sign of left: -7 and 2
        // give -3 and -1.
        return A == Arithmetic::Div ? left / right : left % right;
    }
}

} // namespace

void OpLiteral::evaluate(Value& result, const EvalContext&, const Value&) const {
    result = text;
}

void OpNumber::evaluate(Value& result, const EvalContext&, const Value&) const {
    result = value;
}

void OpOr::evaluate(Value& result, const EvalContext& context, const Value& input) const {
    Value operand;
    left->evaluate(operand, context, input);
    if (!toBoolean(operand))
        right->evaluate(operand, context, input);
    // operand now holds right's value if left was false, and left's own value otherwise.
    result = toBoolean(operand);
}

void OpAnd::evaluate(Value& result, const EvalContext& context, const Value& input) const {
    Value operand;
    left->evaluate(operand, context, input);
    if (toBoolean(operand))
        right->evaluate(operand, context, input);
    result = toBoolean(operand);
}

template <Arithmetic A>
void OpArithmetic<A>::evaluate(Value& result, const EvalContext& context,
                               const Value& input) const {
    Value leftValue, rightValue;
    evaluateOperands(leftValue, rightValue, context, input);
    const Number r = toNumber(rightValue);
    const Number l = toNumber(leftValue);
    result = compute<A>(l, r);
}

// The body of evaluate() is visible in this file alone, so each operation used elsewhere needs its
// instantiation here.
template class OpArithmetic<Arithmetic::Add>;
template class OpArithmetic<Arithmetic::Sub>;
template class OpArithmetic<Arithmetic::Mul>;
template class OpArithmetic<Arithmetic::Div>;
template class OpArithmetic<Arithmetic::Mod>;

void OpNeg::evaluate(Value& result, const EvalContext& context, const Value& input) const {
    Value value;
    operand->evaluate(value, context, input);
    // -2147483648 has no positive counterpart and negates to itself.
    result = wrap(0u - bitsOf(toNumber(value)));
}

} // namespace CMFPDOM_TolvicNet_R2::XPathParser2
