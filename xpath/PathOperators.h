#pragma once
// The operators that produce node-sets: location paths, steps, predicates,
// filters and unions.

#include "xpath/Operator.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace CMFPDOM_TolvicNet_R2 {
class NodeName;
} // namespace CMFPDOM_TolvicNet_R2

namespace CMFPDOM_TolvicNet_R2::XPathParser2 {

enum class Axis : std::int32_t {
    Ancestor = 1,
    AncestorOrSelf = 2,
    Attribute = 3,
    Child = 4,
    Descendant = 5,
    DescendantOrSelf = 6,
    Following = 7,
    FollowingSibling = 8,
    Namespace = 9,
    Parent = 10,
    Preceding = 11,
    PrecedingSibling = 12,
    Self = 13
};

// No bound on the number of nodes a caller wants.
constexpr std::size_t kAll = static_cast<std::size_t>(-1);

enum class NodeTestKind : std::int32_t { Name = 0, Text = 2, AnyNode = 3 };

class OpPredicate : public virtual Operator {
public:
    explicit OpPredicate(OperatorPtr e) : expression(std::move(e)) {}
    void evaluate(Value& result, const EvalContext& context, const Value& input) const override;

    const OperatorPtr expression;
};

using PredicatePtr = boost::shared_ptr<OpPredicate>;

class OpBaseFilter : public virtual Operator {
public:
    explicit OpBaseFilter(std::vector<PredicatePtr> p) : predicates(std::move(p)) {}

    const std::vector<PredicatePtr> predicates;

protected:
    // Keeps the nodes of list that every predicate accepts, in list order,
    // appending them to survivors. Positions are those in the full list.
    void applyPredicates(const std::vector<INode*>& list, const EvalContext& context,
                         std::vector<INode*>& survivors) const;
};

// The answers of one step's name test for the name records that one walk
// meets. A loaded tree shares one record among all its nodes of a name, so
// a walk meets few records and compares the strings of each once; nothing
// changes a tree while it is walked.
class NameTestMemo {
public:
    template <class Test> bool passes(const NodeName& name, const Test& test) {
        // Records are heap blocks, 16-byte aligned: an entry is the
        // record's address with the answer in its lowest bit. Two records
        // of one set keep their answers, the one met last in front.
        const auto record = reinterpret_cast<std::uintptr_t>(&name);
        Set& set = sets_[(record >> 4) % sets_.size()];
        if ((set[0] & ~answer) != record) {
            if ((set[1] & ~answer) == record)
                std::swap(set[0], set[1]);
            else
                set = Set{record | (test() ? answer : 0), set[0]};
        }
        return (set[0] & answer) != 0;
    }

private:
    static constexpr std::uintptr_t answer = 1;
    using Set = std::array<std::uintptr_t, 2>;
    std::array<Set, 8> sets_{};
};

class OpStep : public OpBaseFilter {
public:
    OpStep(Axis a, NodeTestKind k, DOMString local, DOMString pre, DOMString uri,
           std::vector<PredicatePtr> p)
        : OpBaseFilter(std::move(p)), axis(a), kind(k), localName(std::move(local)),
          prefix(std::move(pre)), namespaceURI(std::move(uri)), anyLocalName_(localName == "*") {}
    void evaluate(Value& result, const EvalContext& context, const Value& input) const override;

    // Appends the survivors of node's candidate list to out.
    void select(INode* node, const EvalContext& context, std::vector<INode*>& out) const;

    const Axis axis;
    const NodeTestKind kind;
    const DOMString localName;
    const DOMString prefix;
    const DOMString namespaceURI;

    // The node test, remembering the answers for name records in memo.
    bool passes(INode* candidate, NameTestMemo& memo) const;
    // The same for a candidate known to be exactly one of the object
    // model's elements, by the name it stores.
    bool elementPasses(const NodeName& name, NameTestMemo& memo) const {
        return kind == NodeTestKind::AnyNode ||
               (kind == NodeTestKind::Name && storedNamePasses(name, memo));
    }

    // Whether the nodes this step selects from a list in document order,
    // none of them below another, come out in document order, each once.
    bool keepsOrder() const;

private:
    template <class Local, class URI> bool namePasses(const Local& local, const URI& uri) const;
    bool storedNamePasses(const NodeName& name, NameTestMemo& memo) const {
        return memo.passes(name, [this, &name] { return namePasses(name); });
    }
    bool namePasses(const NodeName& name) const;

    const bool anyLocalName_;
};

using StepPtr = boost::shared_ptr<OpStep>;

class OpFilter : public OpBaseFilter {
public:
    OpFilter(OperatorPtr p, std::vector<PredicatePtr> ps)
        : OpBaseFilter(std::move(ps)), primary(std::move(p)) {}
    void evaluate(Value& result, const EvalContext& context, const Value& input) const override;

    const OperatorPtr primary;
};

class OpLocationPath : public virtual Operator {
public:
    void evaluate(Value& result, const EvalContext& context, const Value& input) const override;

    // Sets nodes to those the path selects from start, each once: in
    // document order when it answers true, in ascending address order
    // otherwise. A caller that wants no more than the first most nodes may
    // get just those.
    virtual bool select(const EvalContext& context, INode* start, std::vector<INode*>& nodes,
                        std::size_t most) const = 0;
};

class OpRelativeLocationPath : public OpLocationPath {
public:
    explicit OpRelativeLocationPath(std::vector<StepPtr> s) : steps(std::move(s)) {}
    bool select(const EvalContext& context, INode* start, std::vector<INode*>& nodes,
                std::size_t most) const override;

    const std::vector<StepPtr> steps;
};

using RelativePathPtr = boost::shared_ptr<OpRelativeLocationPath>;

class OpAbsoluteLocationPath : public OpLocationPath {
public:
    // An empty relative path stands for "/" alone.
    explicit OpAbsoluteLocationPath(RelativePathPtr r) : relativePath(std::move(r)) {}
    bool select(const EvalContext& context, INode* start, std::vector<INode*>& nodes,
                std::size_t most) const override;

    const RelativePathPtr relativePath;
};

class OpPathExpr_Slash : public BinaryOperator {
public:
    using BinaryOperator::BinaryOperator;
    void evaluate(Value& result, const EvalContext& context, const Value& input) const override;
};

class OpUnion : public BinaryOperator {
public:
    using BinaryOperator::BinaryOperator;
    void evaluate(Value& result, const EvalContext& context, const Value& input) const override;
};

} // namespace CMFPDOM_TolvicNet_R2::XPathParser2
