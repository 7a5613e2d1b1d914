#pragma once
// For the programs that link kovrin_failing_allocation: it replaces the
// global operator new in all its forms, so that a test can make the n-th
// allocation of its thread fail. FailingAllocation counts only the nothrow
// form, through which the object model takes its node memory;
// FailingAnyAllocation counts every form, the throwing ones throwing
// std::bad_alloc. Other threads (test servers) are left alone.

namespace kovrin::test {

// Calls left on this thread before one fails; negative: none fails. Each is
// set back to -1 once its failure has happened.
extern thread_local long failAfter;    // nothrow allocations
extern thread_local long failAnyAfter; // allocations of any form

// Counts one allocation of any form made elsewhere than through operator
// new (a library's allocation callbacks); true when it is to fail.
bool anyAllocationFails();

// Arms the n-th allocation that counter counts for its lifetime.
class ArmedAllocation {
public:
    ArmedAllocation(long& counter, long n) : counter_(counter) { counter_ = n; }
    ~ArmedAllocation() { counter_ = -1; }
    ArmedAllocation(const ArmedAllocation&) = delete;
    ArmedAllocation& operator=(const ArmedAllocation&) = delete;

    // True once the armed allocation has failed.
    bool happened() const { return counter_ < 0; }

private:
    long& counter_;
};

struct FailingAllocation : ArmedAllocation {
    explicit FailingAllocation(long n) : ArmedAllocation(failAfter, n) {}
};

struct FailingAnyAllocation : ArmedAllocation {
    explicit FailingAnyAllocation(long n) : ArmedAllocation(failAnyAfter, n) {}
};

} // namespace kovrin::test
