#pragma once
// Evaluation errors of the XPath engine. Like the object model's exceptions
// they carry no text of their own.

#include <exception>

namespace CMFPDOM_TolvicNet_R2::XPathParser2 {

class Error : public std::exception {
public:
    const char* what() const noexcept override { return "Unknown exception"; }
};

class ObjectTypeError : public Error {};

// A filter or count() was given something other than a node-set.
class ExpectNodeSetError : public ObjectTypeError {};

// div or mod by 0: the machine division would stop the process.
class DivisionByZeroError : public Error {};

// The evaluation visited more nodes than its budget allows (see
// EvaluationBudget.h).
class EvaluationLimitError : public Error {};

} // namespace CMFPDOM_TolvicNet_R2::XPathParser2
