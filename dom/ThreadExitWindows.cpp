// mingw-w64's thread-locals live in storage of the compiler's own (emutls),
// freed by a thread-exit callback of the threads library; the destructors
// of thread-local objects (the node caches, the kept XPath trees) run from
// another such callback, and the callbacks run in the order they were
// registered. emutls registers its own on the first thread-local a program
// touches, before any destructor is registered, so every thread would
// destroy its objects in freed storage, corrupting the heap at its exit.
// Registering the destructors' callback first, before any thread-local is
// touched, puts the destructors first.
//
// Compiled into each program and library that links the layers, so that it
// is never left out of the link as an unreferenced archive member.

#include <cxxabi.h>

namespace {

void _GLIBCXX_CDTOR_CALLABI nothing(void*) {}

const int registeredFirst = __cxxabiv1::__cxa_thread_atexit(nothing, nullptr, nullptr);

} // namespace
