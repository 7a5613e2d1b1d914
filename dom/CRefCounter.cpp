#include "dom/CRefCounter.h"

namespace CMFPDOM_TolvicNet_R2 {

// Taking a reference needs no ordering: the holder it is copied from keeps
// the object alive meanwhile. Dropping one releases this thread's writes to
// the object, and the thread that drops the last acquires every other
// thread's before it destroys it.
std::int32_t CRefCounter::addRef() noexcept {
    return count_.fetch_add(1, std::memory_order_relaxed) + 1;
}

std::int32_t CRefCounter::drop() noexcept {
    return count_.fetch_sub(1, std::memory_order_acq_rel) - 1;
}

} // namespace CMFPDOM_TolvicNet_R2
