#include "xpath/PathOperators.h"

#include "xpath/Axes.h"
#include "xpath/Conversions.h"
#include "xpath/Errors.h"
#include "xpath/EvaluationBudget.h"
#include "xpath/StepsBelow.h"

#include <boost/range/iterator_range.hpp>

#include <algorithm>

namespace CMFPDOM_TolvicNet_R2::XPathParser2 {

using rezaz_GrendTolvicNet_R1::ATTRIBUTE_NODE;
using rezaz_GrendTolvicNet_R1::ELEMENT_NODE;
using rezaz_GrendTolvicNet_R1::TEXT_NODE;

namespace {

// Node-sets are gathered in vectors and turned into sets once, from sorted
// input, which costs O(n log n) however many inputs contributed.
void sortUnique(std::vector<INode*>& nodes) {
    std::sort(nodes.begin(), nodes.end());
    nodes.erase(std::unique(nodes.begin(), nodes.end()), nodes.end());
}

// The nodes are each there once, in any order.
NodeSet nodeSetOfDistinct(const std::vector<INode*>& nodes) {
    return NodeSet(new std::set<INode*>(nodes.begin(), nodes.end()));
}

NodeSet nodeSetOf(std::vector<INode*>& nodes) {
    sortUnique(nodes);
    return nodeSetOfDistinct(nodes);
}

// A number keeps only the node at that position; it is never taken as a
// boolean. Otherwise the value's truth decides, which a single node or no
// value never has.
bool keeps(const Value& value, std::int32_t position) {
    if (holds<Number>(value))
        return boost::any_cast<Number>(value) == position;
    return toBoolean(value);
}

// Counts every candidate visited, so that the walk can be spent from the
// evaluation's budget once it is over.
auto collectPassing(const OpStep& step, std::vector<INode*>& out, std::uint64_t& visits) {
    return [&step, &out, &visits, memo = NameTestMemo()](INode* candidate) mutable {
        ++visits;
        if (step.passes(candidate, memo))
            out.push_back(candidate);
    };
}

// The child steps without predicates after "//x" can be taken on the walk
// that x is.
bool takenOnTheWalk(const OpStep& step) {
    return step.axis == Axis::Child && step.predicates.empty();
}

// descendant-or-self::node() followed by a child step without predicates
// selects the descendants that pass the child step's test: no position is
// involved, and the union of the children of all descendants-or-self is
// the descendants.
bool walksDescendantsOnce(const OpStep& step, const OpStep& next) {
    return step.axis == Axis::DescendantOrSelf && step.kind == NodeTestKind::AnyNode &&
           step.predicates.empty() && takenOnTheWalk(next);
}

} // namespace

void OpBaseFilter::applyPredicates(const std::vector<INode*>& list, const EvalContext& context,
                                   std::vector<INode*>& survivors) const {
    const auto size = static_cast<std::int32_t>(list.size());
    for (std::int32_t i = 0; i < size; ++i) {
        const EvalContext inner{context.current, list[i], i, size};
        const Value input(list[i]);
        bool kept = true;
        for (const PredicatePtr& predicate : predicates) {
            Value value;
            predicate->evaluate(value, inner, input);
            kept = keeps(value, i + 1) && kept;
        }
        if (kept)
            survivors.push_back(list[i]);
    }
}

void OpPredicate::evaluate(Value& result, const EvalContext& context, const Value& input) const {
    if (!holds<INode*>(input)) {
        result = false;
        return;
    }
    expression->evaluate(result, context, input);
}

// An unprefixed name matches in any namespace.
template <class Local, class URI>
bool OpStep::namePasses(const Local& local, const URI& uri) const {
    if (!anyLocalName_ && local() != localName)
        return false;
    return prefix.empty() || uri() == namespaceURI;
}

bool OpStep::namePasses(const NodeName& name) const {
    return namePasses([&name]() -> const DOMString& { return name.localName(); },
                      [&name]() -> const DOMString& { return name.namespaceURI(); });
}

// The object model's own elements and text nodes are known by their class
// without a call for their type, and its elements and attributes are
// compared by the names they store.
bool OpStep::passes(INode* candidate, NameTestMemo& memo) const {
    if (const CElement* element = ofExactType<CElement>(candidate))
        return elementPasses(element->name(), memo);
    if (kind == NodeTestKind::AnyNode)
        return true;
    if (ofExactType<CText>(candidate))
        return kind == NodeTestKind::Text;
    const std::int32_t type = candidate->getNodeType();
    if (kind == NodeTestKind::Text)
        return type == TEXT_NODE;
    // Attributes pass a name test on the attribute axis only.
    if (type != ELEMENT_NODE && !(type == ATTRIBUTE_NODE && axis == Axis::Attribute))
        return false;
    if (const CAttr* attr = ofExactType<CAttr>(candidate))
        return storedNamePasses(attr->name(), memo);
    return namePasses([candidate] { return candidate->getLocalName(); },
                      [candidate] { return candidate->getNamespaceURI(); });
}

// The forward axes that stay inside each node's own subtree. Predicates
// only thin out each node's candidates, which keeps their order.
bool OpStep::keepsOrder() const {
    return axis == Axis::Child || axis == Axis::Self || axis == Axis::Descendant ||
           axis == Axis::DescendantOrSelf;
}

void OpStep::select(INode* node, const EvalContext& context, std::vector<INode*>& out) const {
    std::uint64_t visits = 0;
    if (predicates.empty()) {
        auto keep = collectPassing(*this, out, visits);
        forEachOnAxis(axis, node, keep);
        EvaluationBudget::spend(visits);
        return;
    }
    std::vector<INode*> candidates;
    auto keep = collectPassing(*this, candidates, visits);
    forEachOnAxis(axis, node, keep);
    EvaluationBudget::spend(visits);
    applyPredicates(candidates, context, out);
}

void OpStep::evaluate(Value& result, const EvalContext& context, const Value& input) const {
    std::vector<INode*> selected;
    if (holds<NodeSet>(input))
        for (INode* node : *boost::any_cast<const NodeSet&>(input))
            select(node, context, selected);
    result = nodeSetOf(selected);
}

void OpLocationPath::evaluate(Value& result, const EvalContext& context, const Value& input) const {
    if (!holds<INode*>(input)) {
        result = emptyNodeSet();
        return;
    }
    std::vector<INode*> nodes;
    select(context, boost::any_cast<INode*>(input), nodes, kAll);
    result = nodeSetOfDistinct(nodes);
}

// While every step keeps the order of its input, the nodes stay in document
// order and need no sorting: one start node is such a list, a child or self
// step keeps its nodes apart from each other, and so does a walk below
// them that finds none of its nodes below another, or any descendant step
// that selects at most one.
bool OpRelativeLocationPath::select(const EvalContext& context, INode* start,
                                    std::vector<INode*>& nodes, std::size_t most) const {
    // The first step reads start alone, the others what the one before
    // selected.
    std::vector<INode*> current;
    std::vector<INode*> next;
    auto from = boost::make_iterator_range(&start, &start + 1);
    bool ordered = true;
    bool apart = true;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        next.clear();
        bool nested = false;
        // "//name" walks the tree once rather than listing every node
        // below and then the children of each. While the nodes it starts
        // from are in order and apart, its walks meet no node twice, and
        // take the child steps after it on the way, counting their
        // candidates as those steps would.
        const bool below = i + 1 < steps.size() && walksDescendantsOnce(*steps[i], *steps[i + 1]);
        if (below) {
            std::size_t count = 1;
            while (ordered && apart && count < StepsBelow::mostSteps &&
                   i + 1 + count < steps.size() && takenOnTheWalk(*steps[i + 1 + count]))
                ++count;
            std::uint64_t visits = 0;
            const auto walk = [&] {
                // The last walk of a path in document order has its answer
                // once it has found the nodes wanted.
                const bool lastInOrder = i + 1 + count == steps.size() && ordered && apart;
                const std::size_t limit = lastInOrder && !EvaluationBudget::inForce() ? most : kAll;
                StepsBelow stepsBelow(&steps[i + 1], count);
                for (INode* node : from) {
                    if (next.size() >= limit)
                        break;
                    if (!stepsBelow.select(node, next, limit, visits))
                        return false;
                    nested = stepsBelow.nested() || nested;
                }
                return true;
            };
            // Such a walk leaves the later steps to themselves where it
            // meets an attribute among children.
            if (!walk()) {
                next.clear();
                nested = false;
                visits = 0;
                count = 1;
                walk();
            }
            EvaluationBudget::spend(visits);
            i += count;
        } else {
            for (INode* node : from)
                steps[i]->select(node, context, next);
        }
        const Axis axis = below ? Axis::Descendant : steps[i]->axis;
        if (ordered && apart && (below || steps[i]->keepsOrder())) {
            apart =
                axis == Axis::Child || axis == Axis::Self || next.size() < 2 || (below && !nested);
        } else {
            sortUnique(next);
            ordered = false;
        }
        current.swap(next);
        from = boost::make_iterator_range(current.data(), current.data() + current.size());
    }
    if (steps.empty())
        nodes.assign(1, start);
    else
        nodes = std::move(current);
    return ordered;
}

bool OpAbsoluteLocationPath::select(const EvalContext& context, INode* start,
                                    std::vector<INode*>& nodes, std::size_t most) const {
    INode* top = start;
    std::uint64_t visits = 0;
    for (; INode* above = axes::parent(top); ++visits)
        top = above;
    EvaluationBudget::spend(visits);
    if (!relativePath) {
        nodes.assign(1, top);
        return true;
    }
    return relativePath->select(context, top, nodes, most);
}

void OpFilter::evaluate(Value& result, const EvalContext& context, const Value& input) const {
    Value value;
    primary->evaluate(value, context, input);
    if (!holds<NodeSet>(value))
        throw ExpectNodeSetError();
    const std::set<INode*>& nodes = *boost::any_cast<const NodeSet&>(value);
    // The node-set's own order, ascending address, is the order that
    // positions count in.
    const std::vector<INode*> list(nodes.begin(), nodes.end());
    std::vector<INode*> survivors;
    applyPredicates(list, context, survivors);
    result = nodeSetOfDistinct(survivors);
}

void OpPathExpr_Slash::evaluate(Value& result, const EvalContext& context,
                                const Value& input) const {
    Value start;
    left->evaluate(start, context, input);
    if (holds<INode*>(start)) {
        right->evaluate(result, context, start);
        return;
    }
    std::vector<INode*> selected;
    if (holds<NodeSet>(start)) {
        for (INode* node : *boost::any_cast<const NodeSet&>(start)) {
            Value part;
            right->evaluate(part, context, Value(node));
            const std::set<INode*>& nodes = *boost::any_cast<const NodeSet&>(part);
            selected.insert(selected.end(), nodes.begin(), nodes.end());
        }
    }
    result = nodeSetOf(selected);
}

void OpUnion::evaluate(Value& result, const EvalContext& context, const Value& input) const {
    Value first, second;
    evaluateOperands(first, second, context, input);
    std::vector<INode*> united;
    if (holds<NodeSet>(first) && holds<NodeSet>(second)) {
        for (const Value* part : {&first, &second}) {
            const std::set<INode*>& nodes = *boost::any_cast<const NodeSet&>(*part);
            united.insert(united.end(), nodes.begin(), nodes.end());
        }
    }
    result = nodeSetOf(united);
}

} // namespace CMFPDOM_TolvicNet_R2::XPathParser2
