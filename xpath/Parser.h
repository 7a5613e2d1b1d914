#pragma once
// The hand-written recursive-descent parser of the expression language. It
// reads the characters of the expression directly; there is no tokenizer.

#include "dom/interfaces/INamespaceManager.h"
#include "xpath/Operator.h"
#include "xpath/PathOperators.h"

#include <cstddef>
#include <string_view>
#include <vector>

namespace CMFPDOM_TolvicNet_R2::XPathParser2 {

using rezaz_GrendTolvicNet_R1::INamespaceManager;
using rezaz_GrendTolvicNet_R1::SmartPtr;

// The node-set that tree selects from contextNode; empty when the tree
// yields another type. A caller may bound its work (EvaluationBudget.h).
NodeSet evaluateTreeAt(const Operator& tree, INode* contextNode);

class Parser {
    // Owns the bytes that cursor points into; declared first, so it is
    // initialised first.
    const DOMString text_;

public:
    // Parses the whole expression; DOMException<XPATH_E_NOT_CONSUMED> when
    // the grammar does not accept it. Prefixes are resolved through the
    // manager while the tree is built; without a manager every name test
    // fails to resolve.
    Parser(const DOMString& expression, SmartPtr<INamespaceManager> manager);
    // Parses under the one binding of a fresh namespace manager, "" to "":
    // unprefixed names resolve and prefixed ones do not.
    explicit Parser(const DOMString& expression);
    // The cursor points into the parser's own copy of the text.
    Parser(const Parser&) = delete;
    Parser& operator=(const Parser&) = delete;

    // The node-set the expression selects from contextNode; empty when the
    // expression yields another type.
    NodeSet evaluateAt(INode* contextNode) const;

    const char* cursor; // current read position; the text ends at its NUL
    OperatorPtr root;
    const SmartPtr<INamespaceManager> namespaceManager;

private:
    // Expressions come from the library's own code and are short; these
    // bounds keep a malformed one from exhausting the stack or memory, both
    // here and when the tree is evaluated or destroyed.
    static constexpr int maxNesting = 256;
    static constexpr std::size_t maxTreeNodes = 4096;

    class Nesting;
    struct BinaryRule;
    struct FunctionRule;

    Parser(const DOMString& expression, SmartPtr<INamespaceManager> manager, bool defaultBindings);

    bool resolve(const DOMString& prefix, DOMString& uri) const;

    void countTreeNode();
    template <class T, class... A> boost::shared_ptr<T> make(A&&... arguments);
    [[noreturn]] static void syntaxError();

    void skipWhitespace();
    bool token(const char* literal);
    // The NCName at cursor after white space, without moving past it.
    std::string_view nameAhead();
    bool ncName(DOMString& name);
    static const FunctionRule* functionNamed(std::string_view word);

    OperatorPtr binaryChain(OperatorPtr (Parser::*operand)(), const BinaryRule* rules,
                            std::size_t count);

    OperatorPtr expr();
    OperatorPtr orExpr();
    OperatorPtr andExpr();
    OperatorPtr equalityExpr();
    OperatorPtr relationalExpr();
    OperatorPtr additiveExpr();
    OperatorPtr multiplicativeExpr();
    OperatorPtr unaryExpr();
    OperatorPtr unionExpr();
    OperatorPtr pathExpr();
    OperatorPtr locationPath();
    RelativePathPtr relativeLocationPath();
    RelativePathPtr pathAfterSlash(bool doubleSlash, std::vector<StepPtr> steps);
    void continuePath(std::vector<StepPtr>& steps);
    StepPtr descendantOrSelfStep();
    StepPtr step();
    StepPtr finishStep(Axis axis, NodeTestKind kind, DOMString localName, DOMString prefix);
    std::vector<PredicatePtr> predicates();
    OperatorPtr filterExpr();
    OperatorPtr primaryExpr();
    OperatorPtr literal();
    OperatorPtr number();
    OperatorPtr functionCall();

    const bool defaultBindings_;
    int nesting_ = 0;
    std::size_t treeNodes_ = 0;
};

} // namespace CMFPDOM_TolvicNet_R2::XPathParser2
