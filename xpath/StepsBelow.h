#pragma once
// "//" and the child steps without predicates that follow it, taken on one
// walk of the tree: "//a/b/c" selects the c children of the b children of
// every a below the start, and a walk in document order meets each of
// those c with its parent and grandparent just behind it. The steps one by
// one would come back afterwards to every a and every b, long after the
// walk has left them.

#include "xpath/PathOperators.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace CMFPDOM_TolvicNet_R2::XPathParser2 {

class StepsBelow {
public:
    // Each node on the walk keeps one bit for every step.
    static constexpr std::size_t mostSteps = 32;

    // The step after "//", and count - 1 child steps without predicates
    // after it; count is at most mostSteps. The steps outlive this object.
    StepsBelow(const StepPtr* steps, std::size_t count);

    // Appends the nodes the steps select below node to out, in document
    // order, each once, and ends once out holds most nodes. Adds to visits
    // the candidates that the steps one by one would visit. A walk of more
    // than one step answers false, having appended and added nothing,
    // where it meets a node that answers otherwise than its entry in a
    // child list: the steps are then to be taken one by one.
    bool select(INode* node, std::vector<INode*>& out, std::size_t most, std::uint64_t& visits);

    // Whether one of the nodes a call appended lies below another that the
    // same call appended.
    bool nested() const noexcept { return nested_; }

private:
    const StepPtr* const steps_;
    const std::size_t count_;
    // The answers of each step's name test.
    std::vector<NameTestMemo> memos_;
    // For the last node the walk met at each depth (the start at 0), the
    // steps whose selection holds it, one bit each.
    std::vector<std::uint32_t> selectedBy_;
    bool nested_ = false;
};

} // namespace CMFPDOM_TolvicNet_R2::XPathParser2
