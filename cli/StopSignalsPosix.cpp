#include "StopSignals.h"

#include <pthread.h>
#include <signal.h>

#include <thread>

namespace kovrin::cli {

// Blocked in every thread, so that sigwait on the one thread takes them.
void onStopRequest(std::function<void(int status)> stop) {
    signal(SIGPIPE, SIG_IGN);
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    std::thread([signals, stop = std::move(stop)] {
        int received = 0;
        while (sigwait(&signals, &received) != 0) {
        }
        stop(128 + received);
    }).detach();
}

} // namespace kovrin::cli
