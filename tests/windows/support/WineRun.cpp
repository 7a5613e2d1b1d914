#include "WineRun.h"

#include <boost/algorithm/string/replace.hpp>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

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

CommandRun runCommand(const std::string& command) {
    CommandRun run;
    const auto start = std::chrono::steady_clock::now();
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        throw std::runtime_error("popen failed: " + command);
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        run.output.append(buffer, n);
    const int status = pclose(pipe);
    run.took = std::chrono::steady_clock::now() - start;
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

} // namespace kovrin::test::windows
