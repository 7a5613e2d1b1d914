#pragma once
// A bound on the work of one evaluation. Nested predicates multiply: each
// "//*[...]" level walks the whole tree once per candidate of the level
// above, so a short expression can ask for more node visits than any query
// could ever need. Every candidate a step visits, and every parent a path
// climbs to its top, is spent from the budgets in force on this thread.
// Without one an evaluation runs unbounded: the library's own expressions
// cost time in proportion to the reply, so only a caller that runs
// expressions it did not write (a fuzzer, a tool) needs to open one.

#include <cstdint>

namespace CMFPDOM_TolvicNet_R2::XPathParser2 {

class EvaluationBudget {
public:
    // A budget for the evaluations on this thread until it is destroyed,
    // within any budget already in force there.
    explicit EvaluationBudget(std::uint64_t visits);
    ~EvaluationBudget();
    EvaluationBudget(const EvaluationBudget&) = delete;
    EvaluationBudget& operator=(const EvaluationBudget&) = delete;

    // Spends visits from every budget in force; EvaluationLimitError once
    // one of them is exhausted.
    static void spend(std::uint64_t visits);
    // Whether a budget is in force on this thread. Without one, a walk may
    // end as soon as it has what it was asked for: nobody counts the rest.
    static bool inForce() noexcept;

private:
    EvaluationBudget* const outer_;
    std::uint64_t left_;
};

} // namespace CMFPDOM_TolvicNet_R2::XPathParser2
