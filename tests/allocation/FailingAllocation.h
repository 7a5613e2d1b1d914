#pragma once
// For the programs that link kovrin_failing_allocation: it replaces the
// nothrow operator new, through which the object model takes its node
// memory, so that a test can make the n-th such allocation of its thread
// fail. Other threads (test servers) are left alone.

namespace kovrin::test {

// Calls left on this thread before one fails; negative: none fails. It is
// set back to -1 once the failure has happened.
extern thread_local long failAfter;

// Arms the n-th allocation for its lifetime.
class FailingAllocation {
public:
    explicit FailingAllocation(long n) { failAfter = n; }
    ~FailingAllocation() { failAfter = -1; }
    FailingAllocation(const FailingAllocation&) = delete;
    FailingAllocation& operator=(const FailingAllocation&) = delete;

    // True once the armed allocation has failed.
    bool happened() const { return failAfter < 0; }
};

} // namespace kovrin::test
