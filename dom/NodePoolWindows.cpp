#include "dom/NodePool.h"

namespace CMFPDOM_TolvicNet_R2 {

// A DLL's static objects go when it is unloaded, after the host's at the
// process's exit, so the pool goes with the library, and a host that loads
// and unloads it again and again does not lose its slabs each time.
SlabPool& nodePool() noexcept {
    static SlabPool pool;
    return pool;
}

} // namespace CMFPDOM_TolvicNet_R2
