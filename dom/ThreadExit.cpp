#include "dom/ThreadExit.h"

// This module's handle, which the compiler passes when it registers a
// thread_local object's destructor.
extern "C" void* __dso_handle;

namespace CMFPDOM_TolvicNet_R2 {

bool atThreadExit(ThreadExitWork work, void* object) noexcept {
    return __cxxabiv1::__cxa_thread_atexit(work, object, &__dso_handle) == 0;
}

} // namespace CMFPDOM_TolvicNet_R2
