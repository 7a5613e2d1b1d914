#pragma once
// The process-wide DOM lock. It exists from the first initDomLock to the
// matching last termDomLock; the library itself holds one use while it is
// loaded, and every device access object one more. Node counts no longer
// take it (they are atomic, see CRefCounter), so threads working on
// trees of their own share nothing.

#include "dom/SpinLock.h"

#include <cstdint>

namespace CMFPDOM_TolvicNet_R2 {

// 0 when this call created the lock, 1 when it already existed.
std::int32_t initDomLock();
// Gives back one use; the last one deletes the lock. Answers 0.
std::int32_t termDomLock();
// How many parties hold a use right now.
std::int32_t domLockUses();

// For critical sections of a few instructions, so a spin lock serves
// better than a sleeping mutex.
struct DomLock {
    SpinLock held;
};
extern DomLock* domLock;

inline void enterDomLock() {
    domLock->held.lock();
}

inline void leaveDomLock() {
    domLock->held.unlock();
}

} // namespace CMFPDOM_TolvicNet_R2
