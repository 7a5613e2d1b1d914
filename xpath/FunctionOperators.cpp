/*
 * Evaluates the functions of the expression language, with the one to run chosen at compile time
 * by the template argument. The functions that convert or count work on the value from
 * firstArgument(), and the others answer from the context or with a constant.
 */
#include "xpath/FunctionOperators.h"

#include "xpath/Conversions.h"
#include "xpath/Errors.h"

namespace CMFPDOM_TolvicNet_R2::XPathParser2 {

namespace {

// The value of the first argument, or the input when there is none. Other
// arguments are never evaluated.
Value firstArgument(const std::vector<OperatorPtr>& arguments, const EvalContext& context,
                    const Value& input) {
    // This is what lets string() or not() without an argument work on the input.
    if (arguments.empty())
        return input;
    Value value;
    arguments.front()->evaluate(value, context, input);
    return value;
}

} // namespace

template <Function F>
void OpFunc<F>::evaluate(Value& result, const EvalContext& context, const Value& input) const {
    if constexpr (F == Function::Position) {
        // The index counts from 0 and positions from 1, so the first candidate answers 1.
        result = Number(context.index + 1);
    } else if constexpr (F == Function::Last) {
        result = Number(context.size);
    } else if constexpr (F == Function::Count) {
        // Without an argument count() answers the size of the context, as
        // last() does.
        if (arguments.empty()) {
            result = Number(context.size);
            return;
        }
        const Value value = firstArgument(arguments, context, input);
        // Tested before the cast, so that a wrong type raises the engine's own error and not
        // boost::bad_any_cast.
        if (!holds<NodeSet>(value))
            throw ExpectNodeSetError();
        result = static_cast<Number>(boost::any_cast<const NodeSet&>(value)->size());
    } else if constexpr (F == Function::Number) {
        result = toNumber(firstArgument(arguments, context, input));
    } else if constexpr (F == Function::String) {
        result = toString(firstArgument(arguments, context, input));
    } else if constexpr (F == Function::Boolean) {
        result = toBoolean(firstArgument(arguments, context, input));
    } else if constexpr (F == Function::Not) {
        result = !toBoolean(firstArgument(arguments, context, input));
    } else if constexpr (F == Function::True) {
        result = true;
    } else if constexpr (F == Function::False) {
        result = false;
    } else {
        // Function::Current is the one enumerator left for this branch; a new function without a
        // branch of its own would land here too.
        result = context.current;
    }
}

// Each function needs its line here, because evaluate() is defined in this file and not in the
// header.
template class OpFunc<Function::Position>;
template class OpFunc<Function::Last>;
template class OpFunc<Function::Count>;
template class OpFunc<Function::Number>;
template class OpFunc<Function::String>;
template class OpFunc<Function::Boolean>;
template class OpFunc<Function::Not>;
template class OpFunc<Function::True>;
template class OpFunc<Function::False>;
template class OpFunc<Function::Current>;

} // namespace CMFPDOM_TolvicNet_R2::XPathParser2
