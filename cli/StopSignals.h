#pragma once
// A user's request to stop the program (Ctrl-C, a service manager's
// TERM), taken on a thread of its own so that the program can stop between
// two whole writes.

#include <functional>

namespace kovrin::cli {

// From now on, such a request runs stop on a thread of its own, with the
// exit status that tells it: 130 for an interrupt, 143 for a termination.
// Writing to a pipe nobody reads becomes a failed write, not the end of the
// program. Call before starting any other thread.
void onStopRequest(std::function<void(int status)> stop);

} // namespace kovrin::cli
