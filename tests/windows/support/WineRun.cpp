#include "WineRun.h"

#include <boost/algorithm/string/replace.hpp>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <stdexcept>

extern char** environ;

namespace kovrin::test::windows {

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    if (!value)
        throw std::runtime_error(std::string(name) + " is not set");
    return value;
}

const std::string& windowsTree() {
    static const std::string path = environment("KOVRIN_WINDOWS_TREE");
    return path;
}

const std::string& winePrefix() {
    static const std::string path = environment("KOVRIN_WINEPREFIX");
    return path;
}

std::string deviceAddress(int host) {
    return environment("KOVRIN_DEVICE_NET") + "." + std::to_string(host);
}

std::string quoted(const std::string& text) {
    return "'" + boost::replace_all_copy(text, "'", "'\\''") + "'";
}

std::string wineCommand(const std::string& prefix, const std::string& variables) {
    return "env WINEPREFIX=" + quoted(prefix) + " WINEDEBUG=-all " + variables + " wine ";
}

bool startWineServer(const std::string& prefix) {
    const std::string env = "env WINEPREFIX=" + quoted(prefix) + " WINEDEBUG=-all ";
    return std::system(("mkdir -p " + quoted(prefix) + " && " + env + "wineserver -k; " + env +
                        "wineserver -p && " + env + "wine wineboot -i")
                           .c_str()) == 0;
}

void stopWineServer(const std::string& prefix) {
    static_cast<void>(std::system(("env WINEPREFIX=" + quoted(prefix) + " wineserver -k").c_str()));
}

CommandRun runCommand(const std::string& command, std::chrono::steady_clock::duration limit) {
    using Clock = std::chrono::steady_clock;
    CommandRun run;
    const Clock::time_point start = Clock::now();
    int pipe[2];
    if (pipe2(pipe, O_CLOEXEC) != 0)
        throw std::runtime_error("no pipe for: " + command);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, pipe[1], STDOUT_FILENO);
    // A process group of its own, so that the limit ends what it started
    // too.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);
    const std::string replaced = "exec " + command;
    const char* const argv[] = {"sh", "-c", replaced.c_str(), nullptr};
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, "/bin/sh", &actions, &attributes,
                                    const_cast<char* const*>(argv), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    close(pipe[1]);
    if (spawned != 0) {
        close(pipe[0]);
        throw std::runtime_error("cannot run: " + command);
    }
    // Read while it runs, and stop at its end: the processes a program
    // starts in a wine prefix may keep the pipe open after it ended.
    const auto drain = [&] {
        char buffer[65536];
        pollfd ready{pipe[0], POLLIN, 0};
        while (poll(&ready, 1, 0) > 0 && (ready.revents & POLLIN)) {
            const ssize_t n = read(pipe[0], buffer, sizeof buffer);
            if (n <= 0)
                break;
            run.output.append(buffer, static_cast<std::size_t>(n));
        }
    };
    for (int status = 0;;) {
        pollfd ready{pipe[0], POLLIN, 0};
        poll(&ready, 1, 20);
        drain();
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid || (done < 0 && errno != EINTR)) {
            drain();
            run.status = done == pid && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            break;
        }
        if (Clock::now() - start >= limit) {
            kill(-pid, SIGKILL);
            waitpid(pid, &status, 0);
            run.finished = false;
            break;
        }
    }
    close(pipe[0]);
    run.took = Clock::now() - start;
    return run;
}

} // namespace kovrin::test::windows
