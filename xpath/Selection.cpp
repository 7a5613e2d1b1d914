/*
 * Answers a selection from a context node in one of three ways, chosen from the shape of the tree
 * when it is built. A lone child step is searched directly when only the first node is wanted.
 * Other location paths run through select, and any other expression is evaluated whole, then put
 * in document order.
 */
#include "xpath/Selection.h"

#include "xpath/Axes.h"
#include "xpath/EvaluationBudget.h"
#include "xpath/NodeSetOrder.h"
#include "xpath/Parser.h"

#include <set>
#include <utility>

namespace CMFPDOM_TolvicNet_R2::XPathParser2 {

Selection::Selection(const DOMString& expression) : Selection(Parser(expression).root) {}

namespace {

// Null for a null path too, and for "/a", whose path is not a relative one.
const OpStep* onlyChildStep(const OpLocationPath* path) {
    const auto* relative = dynamic_cast<const OpRelativeLocationPath*>(path);
    if (!relative || relative->steps.size() != 1)
        return nullptr;
    const OpStep& step = *relative->steps.front();
    return step.axis == Axis::Child && step.predicates.empty() ? &step : nullptr;
}

} // namespace

// Relies on declaration order: root_ keeps alive the tree that path_ and childStep_ point into.
Selection::Selection(OperatorPtr tree)
    : root_(std::move(tree)), path_(dynamic_cast<const OpLocationPath*>(root_.get())),
      childStep_(onlyChildStep(path_)) {}

std::vector<INode*> Selection::nodesFrom(INode* context) const {
    return selected(context, kAll);
}

INode* Selection::firstFrom(INode* context) const {
    // A budget counts every child the step would visit, so it takes the
    // path's own way.
    if (childStep_ && !EvaluationBudget::inForce()) {
        INode* first = nullptr;
        NameTestMemo memo;
        auto find = [&](INode* child) {
            if (childStep_->passes(child, memo))
                first = child;
            // False once a child passes, so no later match replaces it.
            return first == nullptr;
        };
        forEachOnAxis(Axis::Child, context, find);
        return first;
    }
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
    // Address order says nothing about document order, so even a caller wanting one node needs
    // this sort.
    return inDocumentOrder(std::set<INode*>(nodes.begin(), nodes.end()));
}

} // namespace CMFPDOM_TolvicNet_R2::XPathParser2
