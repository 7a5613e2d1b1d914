#pragma once
// Running the programs of a Windows build tree under wine from a Linux
// test: each driver has a wine prefix of its own, and starts its wine
// server itself, so that the programs' sockets are in the test's network
// namespace.

#include <chrono>
#include <string>

namespace kovrin::test::windows {

// The variable's value; throws std::runtime_error when it is not set.
std::string environment(const char* name);

// What the driver's test learns from the environment: the Windows build
// tree (KOVRIN_WINDOWS_TREE), its wine prefix (KOVRIN_WINEPREFIX) and the
// address of host on the devices' /24 (KOVRIN_DEVICE_NET, "127.0.40").
const std::string& windowsTree();
const std::string& winePrefix();
std::string deviceAddress(int host);

// text as one shell word.
std::string quoted(const std::string& text);

// The start of a shell command that runs a Windows program in prefix,
// with the variables given ("NAME=value ...", quoted as needed) set.
std::string wineCommand(const std::string& prefix, const std::string& variables = "");

// Makes the prefix when it does not exist and starts its wine server here,
// ending one left running; false when either fails.
bool startWineServer(const std::string& prefix);
void stopWineServer(const std::string& prefix);

struct CommandRun {
    std::string output;   // standard output, byte for byte
    int status = -1;      // the exit status; -1 when ended by a signal
    bool finished = true; // false: ended at the time limit
    std::chrono::steady_clock::duration took{};
};

// Runs command, one simple command with its redirections, through the
// shell, which gives its place to it, so that a signal that ends the
// program shows; with no input, standard error passing through. Past limit
// it is ended with everything it started.
CommandRun
runCommand(const std::string& command,
           std::chrono::steady_clock::duration limit = std::chrono::steady_clock::duration::max());

} // namespace kovrin::test::windows
