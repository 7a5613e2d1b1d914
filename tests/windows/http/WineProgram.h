#pragma once
// Windows programs of a Windows build tree, run under wine from the Linux
// side with the environment the test was given (WINEPREFIX, WINEDEBUG).

#include <chrono>
#include <map>
#include <string>
#include <vector>

namespace kovrin::test {

struct WineRun {
    bool finished = false; // false: killed at the time limit
    int status = -1;       // the exit status when it finished
    std::string output;    // what it wrote to stdout
    std::chrono::milliseconds took{0};
};

// Runs program (a path of the Linux side) with arguments under wine, ended
// after limit. The wineserver of WINEPREFIX stays up between runs while a
// KeptWineServer exists.
WineRun runUnderWine(const std::string& program, const std::vector<std::string>& arguments,
                     std::chrono::milliseconds limit = std::chrono::seconds(120));

// "key value" lines: the value of each key's last line.
std::map<std::string, std::string> outputLines(const std::string& output);

// A wineserver kept running for a run of tests, so that each program does
// not wait for one to start; stopped (with what still runs in the prefix)
// when the object goes.
class KeptWineServer {
public:
    KeptWineServer();
    ~KeptWineServer();
    KeptWineServer(const KeptWineServer&) = delete;
    KeptWineServer& operator=(const KeptWineServer&) = delete;
};

} // namespace kovrin::test
