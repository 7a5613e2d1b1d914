/*
 * Keeps the budgets of a thread as a chain from the innermost outwards. The destructor restores
 * the outer one, so budgets must end in reverse order of their creation.
 */
#include "xpath/EvaluationBudget.h"

#include "xpath/Errors.h"

namespace CMFPDOM_TolvicNet_R2::XPathParser2 {

namespace {

thread_local EvaluationBudget* innermost = nullptr;

} // namespace

EvaluationBudget::EvaluationBudget(std::uint64_t visits) : outer_(innermost), left_(visits) {
    innermost = this;
}

EvaluationBudget::~EvaluationBudget() {
    innermost = outer_;
}

bool EvaluationBudget::inForce() noexcept {
    return innermost != nullptr;
}

void EvaluationBudget::spend(std::uint64_t visits) {
    bool exhausted = false;
    for (EvaluationBudget* budget = innermost; budget; budget = budget->outer_) {
        // Tested before subtracting, as the unsigned count would wrap: 5 visits from 3 leave 0.
        const bool over = visits > budget->left_;
        budget->left_ = over ? 0 : budget->left_ - visits;
        exhausted = exhausted || over;
    }
    // Thrown after the loop so that outer budgets are charged too.
    if (exhausted)
        throw EvaluationLimitError();
}

} // namespace CMFPDOM_TolvicNet_R2::XPathParser2
