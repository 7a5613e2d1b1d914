#include "dom/NodePool.h"

#include <new>

namespace CMFPDOM_TolvicNet_R2 {

// Never destroyed: nodes may still be dropped while the process exits, by a
// host's static objects made before the library was loaded.
SlabPool& nodePool() noexcept {
    alignas(SlabPool) static unsigned char storage[sizeof(SlabPool)];
    static SlabPool* const pool = new (storage) SlabPool;
    return *pool;
}

} // namespace CMFPDOM_TolvicNet_R2
