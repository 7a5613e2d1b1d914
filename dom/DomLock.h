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

// Kept for its life cycle, which hosts and access objects rely on; no
// count change takes it any more.
struct DomLock {
    SpinLock held;
};
extern DomLock* domLock;

} // namespace CMFPDOM_TolvicNet_R2
