#include "xpath/StepsBelow.h"

#include "xpath/Axes.h"

#include <algorithm>

namespace CMFPDOM_TolvicNet_R2::XPathParser2 {

StepsBelow::StepsBelow(const StepPtr* steps, std::size_t count)
    : steps_(steps), count_(count), memos_(count) {}

// A node is in the first step's selection when it passes that step's test
// (every node the walk meets is a descendant), and in a later step's when
// it passes that step's test and its parent is in the step before's. The
// steps one by one would visit each child of the nodes in every selection
// but the last. The walk goes in document order, so a node kept lies below
// the one kept before it unless the walk has come back up to that one's
// depth between them.
bool StepsBelow::select(INode* node, std::vector<INode*>& out, std::size_t most,
                        std::uint64_t& visits) {
    const std::size_t last = count_ - 1;
    // The selections whose nodes' children the steps after them visit.
    const std::uint32_t visiting = (std::uint32_t{1} << last) - 1;
    const std::size_t kept = out.size();
    const OpStep& first = *steps_[0];
    NameTestMemo& firstMemo = memos_[0];
    std::uint64_t candidates = 0;
    std::size_t keptDepth = 0;
    std::size_t shallowest = 0;
    bool nested = false;
    selectedBy_.assign(1, 0);
    const auto passes = [](const OpStep& step, const axes::Met& met, NameTestMemo& memo) {
        return met.element ? step.elementPasses(met.element->name(), memo)
                           : step.passes(met.other, memo);
    };
    auto visit = [&, last, visiting, most](const axes::Met& met) {
        ++candidates;
        std::uint32_t selectedBy = passes(first, met, firstMemo) ? 1 : 0;
        if (last != 0) {
            const std::uint32_t above = selectedBy_[met.depth - 1] & visiting;
            for (std::size_t i = 1; above >> (i - 1) != 0; ++i) {
                if ((above >> (i - 1) & 1) == 0)
                    continue;
                ++candidates;
                if (passes(*steps_[i], met, memos_[i]))
                    selectedBy |= std::uint32_t{1} << i;
            }
            // The entries deeper than the node's are those of nodes the
            // walk has left.
            if (selectedBy_.size() > met.depth)
                selectedBy_[met.depth] = selectedBy;
            else
                selectedBy_.push_back(selectedBy);
        }
        shallowest = std::min(shallowest, met.depth);
        if ((selectedBy >> last & 1) == 0)
            return true;
        nested = nested || (keptDepth != 0 && shallowest > keptDepth);
        keptDepth = met.depth;
        shallowest = met.depth + 1;
        out.push_back(met.node());
        return out.size() < most;
    };
    if (const axes::Met rest = axes::listedDescendants(node, visit); rest.node()) {
        if (last != 0) {
            out.resize(kept);
            return false;
        }
        axes::descendantsFrom(node, rest.node(), rest.depth, visit);
    }
    nested_ = nested;
    visits += candidates;
    return true;
}

} // namespace CMFPDOM_TolvicNet_R2::XPathParser2
