#pragma once
// The ten functions of the language. Every function accepts any number of
// arguments and evaluates only those it uses.

#include "xpath/Operator.h"

namespace CMFPDOM_TolvicNet_R2::XPathParser2 {

enum class Function { Position, Last, Count, Number, String, Boolean, Not, True, False, Current };

template <Function F> class OpFunc : public FunctionOperator {
public:
    using FunctionOperator::FunctionOperator;
    void evaluate(Value& result, const EvalContext& context, const Value& input) const override;
};

using OpFuncPosition = OpFunc<Function::Position>;
using OpFuncLast = OpFunc<Function::Last>;
using OpFuncCount = OpFunc<Function::Count>;
using OpFuncNumber = OpFunc<Function::Number>;
using OpFuncString = OpFunc<Function::String>;
using OpFuncBoolean = OpFunc<Function::Boolean>;
using OpFuncNot = OpFunc<Function::Not>;
using OpFuncTrue = OpFunc<Function::True>;
using OpFuncFalse = OpFunc<Function::False>;
using OpFuncCurrent = OpFunc<Function::Current>;

} // namespace CMFPDOM_TolvicNet_R2::XPathParser2
