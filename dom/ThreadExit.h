#pragma once
// Work done at a thread's exit, registered so that a failure shows. The
// runtime registers a thread_local object's destructor without a word when
// it has no memory for the entry (libstdc++ on Windows takes it from
// operator new), and what the object holds is then never given back.

#include <cxxabi.h>

namespace CMFPDOM_TolvicNet_R2 {

// The form the runtime calls the work in: this-call on 32-bit Windows.
using ThreadExitWork = void(_GLIBCXX_CDTOR_CALLABI*)(void*);

// Runs work(object) at the calling thread's exit; false when it cannot be
// registered.
bool atThreadExit(ThreadExitWork work, void* object) noexcept;

} // namespace CMFPDOM_TolvicNet_R2
