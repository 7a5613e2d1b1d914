// KOVRIN_LOG as hosts meet it: kovrin-host (the library loaded with
// dlopen) run by two processes at once against one log file, every line
// whole and telling its own query, and the same answers and records as
// without the log.

#include "SimulatedDevices.h"
#include "TemporaryDirectory.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <regex>
#include <sstream>
#include <thread>

namespace kovrin::test::cli {
namespace {

std::string runHost(const std::string& environment, const std::string& arguments) {
    const std::string command =
        environment + " " + std::string(KOVRIN_HOST) + " " + arguments + " 2>/dev/null";
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return out;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        out.append(buffer, n);
    pclose(pipe);
    return out;
}

TEST(QueryLog, LinesFromTwoProcessesStayWholeAndAnswersStayTheSame) {
    SimulatedDevices devices(threeMediaTypes(), {"127.0.4.70", "127.0.4.71"});
    devices.device().setModes("127.0.4.71", simulator::parseModeSequence("reset"));
    const kovrin::test::TemporaryDirectory directory;
    const std::string log = directory.path() + "/query-log.txt";
    const std::string arguments[] = {"127.0.4.70 plain bond nothing", "127.0.4.71 plain"};
    const std::string unlogged[] = {runHost("KOVRIN_LOG=", arguments[0]),
                                    runHost("KOVRIN_LOG=", arguments[1])};
    ASSERT_NE(unlogged[0].find("getMediaTypesByAttributes: 0x00000000 ok"), std::string::npos);

    constexpr int kRuns = 15;
    const auto runs = [&](int first) {
        for (int i = 0; i < kRuns; ++i) {
            const int which = (first + i) % 2;
            EXPECT_EQ(runHost("KOVRIN_LOG=" + log, arguments[which]), unlogged[which]);
        }
    };
    std::thread one(runs, 0);
    std::thread two(runs, 1);
    one.join();
    two.join();

    const std::regex line("[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}\\.[0-9]{3}Z\t"
                          "(127\\.0\\.4\\.7[01])\tget_attributes\t(0x[0-9A-F]{8})\t([^\t]+)\t"
                          "[0-9]+");
    std::ifstream in(log);
    int lines = 0;
    for (std::string text; std::getline(in, text); ++lines) {
        std::smatch m;
        ASSERT_TRUE(std::regex_match(text, m, line)) << text;
        const bool good = m[1] == "127.0.4.70";
        EXPECT_EQ(m[2], good ? "0x00000000" : "0x80004005");
        EXPECT_EQ(m[3], good ? "-" : "receive: 12031 connection reset");
    }
    EXPECT_EQ(lines, 2 * kRuns);
}

TEST(QueryLog, StandardErrorTakesTheLine) {
    const std::string command =
        "KOVRIN_LOG=stderr " + std::string(KOVRIN_HOST) + " 127.0.4.79 2>&1 >/dev/null";
    std::string err;
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        err.append(buffer, n);
    pclose(pipe);
    EXPECT_TRUE(std::regex_search(err, std::regex("\t127\\.0\\.4\\.79\tget_attributes\t0x80004005\t"
                                                  "connect: 12029 cannot connect\t[0-9]+\n$")))
        << err;
}

} // namespace
} // namespace kovrin::test::cli
