#pragma once
// An expression parsed once and run from any number of context nodes, with
// the answer of node selection: the selected nodes in document order, each
// once.

#include "xpath/Operator.h"
#include "xpath/PathOperators.h"

#include <cstddef>
#include <vector>

namespace CMFPDOM_TolvicNet_R2::XPathParser2 {

class Selection {
public:
    // Parses under the one binding of a fresh namespace manager, "" to "",
    // as a selection without a manager does; DOMException as the Parser.
    explicit Selection(const DOMString& expression);
    explicit Selection(OperatorPtr tree);

    // Uncounted: the tree that context belongs to keeps them alive.
    std::vector<INode*> nodesFrom(INode* context) const;
    // The first of them in document order, or null.
    INode* firstFrom(INode* context) const;

private:
    // Holds at least the first most of them.
    std::vector<INode*> selected(INode* context, std::size_t most) const;

    OperatorPtr root_;
    // The tree as a location path, when it is one: such a path answers its
    // nodes in document order itself wherever its steps allow.
    const OpLocationPath* path_;
    // The path's one step, when it is a child step without predicates
    // ("name"), the commonest selection of all: its first node is the
    // first child that passes the test, found without the path's lists.
    const OpStep* childStep_;
};

} // namespace CMFPDOM_TolvicNet_R2::XPathParser2
