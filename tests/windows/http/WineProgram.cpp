/*
 * Starts wine programs as child processes, collects their stdout through a pipe under a time
 * limit, and splits such output into keys and values. runUnderWine and the wineserver helper share
 * spawn, which discards the child's stderr. The child's exit, not the end of the pipe, ends a run.
 */
#include "WineProgram.h"

#include <cerrno>
#include <csignal>
#include <sstream>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace kovrin::test {

namespace {

using Clock = std::chrono::steady_clock;

// Returns the child's pid, or -1 when it could not be started; the caller must reap it. A negative
// output leaves stdout as inherited.
pid_t spawn(const std::vector<std::string>& command, int output) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (output >= 0)
        posix_spawn_file_actions_adddup2(&actions, output, STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    for (const std::string& word : command)
        argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0)
        pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

} // namespace

WineRun runUnderWine(const std::string& program, const std::vector<std::string>& arguments,
                     std::chrono::milliseconds limit) {
    WineRun run;
    const Clock::time_point start = Clock::now();
    const Clock::time_point deadline = start + limit;
    int pipe[2];
    // Close-on-exec keeps both pipe ends out of the child, except for the copy that adddup2 makes
    // as its stdout.
    if (pipe2(pipe, O_CLOEXEC) != 0)
        return run;
    std::vector<std::string> command = {"wine", program};
    command.insert(command.end(), arguments.begin(), arguments.end());
    const pid_t pid = spawn(command, pipe[1]);
    close(pipe[1]);
    if (pid < 0) {
        close(pipe[0]);
        return run;
    }
    // Read while it runs: the processes it starts in the prefix may keep
    // the pipe open after it ended.
    char buffer[65536];
    const auto drain = [&] {
        // The zero time-out makes this a check without waiting, so read is called only when there
        // is something to take.
        pollfd ready{pipe[0], POLLIN, 0};
        while (poll(&ready, 1, 0) > 0 && (ready.revents & POLLIN)) {
            const ssize_t n = read(pipe[0], buffer, sizeof buffer);
            if (n <= 0)
                break;
            run.output.append(buffer, static_cast<std::size_t>(n));
        }
    };
    int status = 0;
    for (;;) {
        pollfd ready{pipe[0], POLLIN, 0};
        // Waits up to 20 ms for output, which paces the checks for exit and deadline.
        poll(&ready, 1, 20);
        drain();
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid || (done == -1 && errno != EINTR)) {
            // Picks up what was written between the last drain and the exit.
            drain();
            run.finished = done == pid;
            // A program ended by a signal counts as finished but keeps status -1.
            run.status = done == pid && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            break;
        }
        if (Clock::now() >= deadline) {
            kill(pid, SIGKILL);
            // Reaps the killed child; finished stays false and the output read so far is kept.
            waitpid(pid, &status, 0);
            break;
        }
    }
    close(pipe[0]);
    run.took = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
    return run;
}

std::map<std::string, std::string> outputLines(const std::string& output) {
    std::map<std::string, std::string> lines;
    std::istringstream stream(output);
    std::string line;
    while (std::getline(stream, line)) {
        // Windows programs end lines with CR LF and getline removes only the LF: "size 12\r" gives
        // key "size" and value "12".
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const std::size_t blank = line.find(' ');
        // A line without a blank becomes a key with an empty value.
        lines[line.substr(0, blank)] = blank == std::string::npos ? "" : line.substr(blank + 1);
    }
    return lines;
}

namespace {

// wineserver with one option; it returns at once (a server it starts goes
// to the background).
void wineserver(const char* option) {
    const pid_t pid = spawn({"wineserver", option}, -1);
    int status = 0;
    if (pid > 0)
        waitpid(pid, &status, 0);
}

} // namespace

KeptWineServer::KeptWineServer() {
    // With this option the server stays up after its last client has gone.
    wineserver("--persistent");
}

KeptWineServer::~KeptWineServer() {
    wineserver("--kill");
}

} // namespace kovrin::test
