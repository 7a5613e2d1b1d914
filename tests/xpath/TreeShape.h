#pragma once
// A compact text of an expression tree, for comparing parsed trees in tests:
// operators as name(operands), steps as axis::test{uri}[predicates], paths
// with "/".

#include "xpath/FunctionOperators.h"
#include "xpath/Operator.h"
#include "xpath/PathOperators.h"
#include "xpath/ValueOperators.h"

#include <string>

namespace kovrin::test::xpath {

std::string shape(const CMFPDOM_TolvicNet_R2::XPathParser2::Operator& tree);

} // namespace kovrin::test::xpath
