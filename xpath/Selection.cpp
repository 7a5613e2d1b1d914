/*
 * Runs a parsed expression from a context node and returns the nodes in document order. Both
 * queries go through selected(), which asks a location path directly and evaluates any other tree
 * as a whole. Only the path route makes use of most.
 */
#include "xpath/Selection.h"

#include "xpath/NodeSetOrder.h"
#include "xpath/Parser.h"

#include <set>
#include <utility>

namespace CMFPDOM_TolvicNet_R2::XPathParser2 {

Selection::Selection(const DOMString& expression) : Selection(Parser(expression).root) {}

// path_ borrows from root_, so root_ must stay declared before it. The cast has to be dynamic
// because Operator is a virtual base.
Selection::Selection(OperatorPtr tree)
    : root_(std::move(tree)), path_(dynamic_cast<const OpLocationPath*>(root_.get())) {}

std::vector<INode*> Selection::nodesFrom(INode* context) const {
    return selected(context, kAll);
}

INode* Selection::firstFrom(INode* context) const {
    const std::vector<INode*> nodes = selected(context, 1);
    return nodes.empty() ? nullptr : nodes.front();
}

std::vector<INode*> Selection::selected(INode* context, std::size_t most) const {
    if (!path_)
        return inDocumentOrder(*evaluateTreeAt(*root_, context));
    const EvalContext start{context, context, 0, 1};
    std::vector<INode*> nodes;
    if (path_->select(start, context, nodes, most))
        return nodes;
    return inDocumentOrder(std::set<INode*>(nodes.begin(), nodes.end()));
}

} // namespace CMFPDOM_TolvicNet_R2::XPathParser2
