#include "StopSignals.h"

#include <windows.h>

#include <utility>

namespace kovrin::cli {

namespace {

std::function<void(int status)>& stopRequested() {
    static std::function<void(int status)> stop;
    return stop;
}

// The system runs the handler on a thread of its own. Ctrl-C and
// Ctrl-Break are the user's interrupt (130, as SIGINT gives); closing the
// console, logging off and shutting down end the program as SIGTERM does
// (143). stop never returns, so the system does not end the program first.
BOOL WINAPI onControl(DWORD event) {
    switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
        stopRequested()(130);
        return TRUE;
    case CTRL_CLOSE_EVENT:
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT:
        stopRequested()(143);
        return TRUE;
    default:
        return FALSE;
    }
}

} // namespace

// Windows has no SIGPIPE: writing to a pipe nobody reads fails the write.
void onStopRequest(std::function<void(int status)> stop) {
    stopRequested() = std::move(stop);
    SetConsoleCtrlHandler(onControl, TRUE);
}

} // namespace kovrin::cli
