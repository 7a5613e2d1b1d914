#pragma once
// The process-wide DOM lock: serialises the count changes of nodes and
// namespace managers. It exists from the first initDomLock to the matching
// last termDomLock; the library itself holds one use while it is loaded.

#include "dom/SpinLock.h"

#include <cstdint>

namespace CMFPDOM_TolvicNet_R2 {

// 0 when this call created the lock, 1 when it already existed.
std::int32_t initDomLock();
// Gives back one use; the last one deletes the lock. Answers 0.
std::int32_t termDomLock();
// How many parties hold a use right now.
std::int32_t domLockUses();

// What it guards is a single increment or decrement, so a spin lock held
// for a few instructions serves better than a sleeping mutex; it is taken
// on every count change of every node, so it is inline.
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
