// kovrin-query.exe of one Windows build tree, under wine, against the
// simulated devices the Linux kovrin-query asks at the same time: a good
// device, one that is down after it, a Fault, a reset, and media types
// under vendors' names in Japanese and accented text. Each run must print
// what the Linux program prints, byte for byte apart from the time taken,
// and exit with the same status; KOVRIN_LOG lines from Kovrin.dll stay
// whole when queries run at once.
//
// The environment names the tree (KOVRIN_WINDOWS_TREE), the wine prefix
// (KOVRIN_WINEPREFIX) and the devices' /24 (KOVRIN_DEVICE_NET, "127.0.42").

#include "SimulatedDevices.h"
#include "WineRun.h"

#include <boost/algorithm/string/predicate.hpp>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <thread>

namespace kovrin::test::cli {
namespace {

using namespace kovrin::test::windows;

std::string fileText(const std::string& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A file of this run's own: the drivers of both trees may run at once.
std::string scratchFile(const std::string& name) {
    return ::testing::TempDir() + "kovrin-query-windows-" + std::to_string(getpid()) + "-" + name +
           ".txt";
}

struct QueryRun {
    int status = -1;
    std::string out;
    std::string err;
};

// The locale wine takes the program's ANSI code page (1252) and the
// charset of its command line (UTF-8) from; every Debian machine has it.
constexpr const char* kLocale = "LANG=C.UTF-8 LC_ALL=C.UTF-8";

enum class Side { onLinux, onWindows };

// One run of kovrin-query (Linux) or kovrin-query.exe (under wine) with
// arguments; variables go into its environment.
QueryRun runQuery(Side side, const std::string& arguments, const std::string& variables = "") {
    const std::string err = scratchFile("err");
    const std::string command =
        side == Side::onWindows
            ? wineCommand(winePrefix(), std::string(kLocale) + " " + variables) +
                  quoted(windowsTree() + "/kovrin-query.exe")
            : "env " + variables + " " + quoted(KOVRIN_QUERY);
    const CommandRun run = runCommand(command + " " + arguments + " 2>" + quoted(err));
    QueryRun ran{run.status, run.output, fileText(err)};
    std::filesystem::remove(err);
    return ran;
}

// The time taken is the one part of the output that varies.
std::string withoutSeconds(const std::string& json) {
    return std::regex_replace(json, std::regex("\"seconds\":[0-9.]+"), "\"seconds\":_");
}

// The device that resets: wine's WinINet reads a reset before the reply
// as no reply or an aborted connection ("receive: 12152 invalid server
// response", "receive: 12030 connection aborted"), where the Linux library
// tells the reset itself ("receive: 12031 connection reset"). Both name the
// same step.
const std::string& resettingDevice() {
    static const std::string device =
        std::regex_replace(deviceAddress(4), std::regex("\\."), "\\.");
    return device;
}

// text with that device's reasons cut to their step, in a table, JSON or
// the log.
std::string withoutResetNumbers(const std::string& text) {
    static const std::regex table(
        "(" + resettingDevice() +
        "  get_[a-z]+  0x[0-9A-F]{8} failed: [a-z ]+): [^\n]*?(  operation)");
    static const std::regex json("(\"address\":\"" + resettingDevice() +
                                 "\"[^\n]*?\"reason\":\"[a-z ]+: )[^\"]*\"");
    static const std::regex log("(\t" + resettingDevice() +
                                "\tget_[a-z]+\t0x[0-9A-F]{8}\t[a-z ]+: )[^\t]+");
    std::string out = std::regex_replace(text, table, "$1: _$2");
    out = std::regex_replace(out, json, "$1_\"");
    return std::regex_replace(out, log, "$1_");
}

// The summary line up to its reasons.
std::string counts(const std::string& err) {
    return err.substr(0, err.find(" ("));
}

const std::vector<simulator::MediaType>& vendorMediaTypes() {
    static const std::vector<simulator::MediaType> media = {
        {"stationery", "\xE6\x99\xAE\xE9\x80\x9A\xE7\xB4\x99"}, // 普通紙
        {"com.example.photo-glossy",
         "\xE5\x86\x99\xE7\x9C\x9F\xE7\x94\xA8\xE7\xB4\x99 \xE5\x85\x89\xE6\xB2\xA2"}, // 写真用紙
                                                                                       // 光沢
        {"Custom Media Type 1", "Papier \xC3\xA0 lettres"},
        {"labels", "Labels"},
    };
    return media;
}

class WindowsQuery : public ::testing::Test {
protected:
    // One wine server for all the runs, started here so that its sockets
    // are in this process's network namespace.
    static void SetUpTestSuite() {
        ASSERT_TRUE(std::filesystem::exists(windowsTree() + "/kovrin-query.exe"))
            << windowsTree() << ": build the Windows trees with -DKOVRIN_BUILD_TOOLS=ON";
        ASSERT_TRUE(startWineServer(winePrefix()));
    }
    static void TearDownTestSuite() { stopWineServer(winePrefix()); }

    void SetUp() override {
        devices_.device().setModes(deviceAddress(3), simulator::parseModeSequence("fault"));
        devices_.device().setModes(deviceAddress(4), simulator::parseModeSequence("reset"));
    }

    // 1 answers, 2 is down, 3 sends a Fault, 4 resets, 5 answers.
    const std::string range_ = deviceAddress(1) + "-" + deviceAddress(5);
    SimulatedDevices devices_{
        vendorMediaTypes(),
        {deviceAddress(1), deviceAddress(3), deviceAddress(4), deviceAddress(5)}};
};

TEST_F(WindowsQuery, TablesOfBothGenerationsAreTheLinuxProgramsOwn) {
    for (const char* options : {"--generation attributes", "--generation information --jobs 1"}) {
        SCOPED_TRACE(options);
        const std::string arguments = std::string(options) + " " + range_;
        const QueryRun reference = runQuery(Side::onLinux, arguments);
        ASSERT_EQ(reference.status, 1) << reference.err;
        ASSERT_NE(reference.out.find("com.example.photo-glossy"), std::string::npos)
            << reference.out;
        const QueryRun windows = runQuery(Side::onWindows, arguments);
        EXPECT_EQ(windows.status, reference.status) << windows.err;
        EXPECT_EQ(withoutResetNumbers(windows.out), withoutResetNumbers(reference.out));
        EXPECT_EQ(counts(windows.err), counts(reference.err));
    }
}

TEST_F(WindowsQuery, JsonIsTheLinuxProgramsOwnUnderEachCodePage) {
    for (const char* options : {"--json", "--json --code-page 932", "--json --code-page=1251"}) {
        SCOPED_TRACE(options);
        const std::string arguments = std::string(options) + " " + range_;
        const QueryRun reference = runQuery(Side::onLinux, arguments);
        ASSERT_EQ(reference.status, 1) << reference.err;
        const QueryRun windows = runQuery(Side::onWindows, arguments);
        EXPECT_EQ(windows.status, reference.status) << windows.err;
        EXPECT_EQ(withoutResetNumbers(withoutSeconds(windows.out)),
                  withoutResetNumbers(withoutSeconds(reference.out)));
    }
}

// A log line less its time and milliseconds, which vary; the whole line
// when it is not a log line at all.
std::vector<std::string> loggedQueries(const std::string& log) {
    static const std::regex line("[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}\\.[0-9]{3}Z"
                                 "(\t[0-9.]+\tget_[a-z]+\t0x[0-9A-F]{8}\t[^\t]+)\t[0-9]+");
    std::vector<std::string> queries;
    std::istringstream in(log);
    for (std::string text; std::getline(in, text);) {
        std::smatch m;
        queries.push_back(std::regex_match(text, m, line) ? withoutResetNumbers(m[1].str())
                                                          : "not a log line: " + text);
    }
    std::sort(queries.begin(), queries.end());
    return queries;
}

// Through the library as a host loads it, the queries at once: every line
// whole and telling its own query, as the Linux library writes them. (One
// run of five devices: wine's WinINet keeps the connections of closed
// requests open, and past the simulator's four threads a device that
// accepts and never answers would hold the program, WinINet's backend
// keeping no deadline yet.)
TEST_F(WindowsQuery, LibraryLogsEveryQueryOnALineOfItsOwn) {
    const std::string log = scratchFile("log");
    const std::string media = " --media stationery,com.example.photo-glossy,labels ";
    const std::string options = "--code-page 1252 --jobs 5" + media + range_;
    std::filesystem::remove(log);
    const QueryRun reference =
        runQuery(Side::onLinux, "--library " + quoted(KOVRIN_LIBRARY) + " " + options,
                 "KOVRIN_LOG=" + quoted(log));
    const std::vector<std::string> expected = loggedQueries(fileText(log));
    ASSERT_GE(expected.size(), 5u) << fileText(log);
    std::filesystem::remove(log);
    const QueryRun windows = runQuery(Side::onWindows, "--library Kovrin.dll " + options,
                                      "KOVRIN_LOG=" + quoted("Z:" + log));
    EXPECT_EQ(windows.status, reference.status) << windows.err;
    EXPECT_EQ(windows.out, reference.out);
    EXPECT_EQ(loggedQueries(fileText(log)), expected);
    std::filesystem::remove(log);
}

// Arguments are UTF-8 as on Linux, whatever the ANSI code page (1252 here):
// a file of addresses named in Japanese.
TEST_F(WindowsQuery, ArgumentsAreReadAsUtf8) {
    const std::string file = scratchFile("\xE6\xA9\x9F\xE5\x99\xA8"); // 機器
    std::ofstream(file) << deviceAddress(5) << " # the second floor\n" << deviceAddress(1) << "\n";
    const QueryRun reference = runQuery(Side::onLinux, "--json @" + quoted(file));
    ASSERT_EQ(reference.status, 0) << reference.err;
    const QueryRun windows = runQuery(Side::onWindows, "--json @" + quoted("Z:" + file));
    EXPECT_EQ(windows.status, 0) << windows.err;
    EXPECT_EQ(withoutSeconds(windows.out), withoutSeconds(reference.out));
    std::filesystem::remove(file);
}

TEST_F(WindowsQuery, WhatTheProgramCannotDoIsAnError) {
    // Kovrin.dll takes the ANSI code page, which the program cannot change.
    const QueryRun codePage =
        runQuery(Side::onWindows, "--library Kovrin.dll --code-page 932 " + deviceAddress(1));
    EXPECT_EQ(codePage.status, 1);
    EXPECT_NE(codePage.err.find("the ANSI code page (1252), not 932"), std::string::npos)
        << codePage.err;
    EXPECT_EQ(codePage.out, "");
    // A full disk fails the write.
    for (const Side side : {Side::onLinux, Side::onWindows}) {
        const QueryRun full = runQuery(side, deviceAddress(1) + " >/dev/full");
        EXPECT_EQ(full.status, 2) << full.err;
        EXPECT_EQ(full.err.rfind("kovrin-query: cannot write the output: ", 0), 0u) << full.err;
    }
}

// Ctrl-C while a device stalls: the console's handler ends the run at once
// with the status an interrupt gives on Linux (wine turns SIGINT into
// CTRL_C_EVENT; without the handler, the program would end with 0). The
// 64-bit wine of Debian 12 gives a 64-bit program no such event.
TEST_F(WindowsQuery, CtrlCEndsTheRunAsAnInterruptDoes) {
    if (boost::ends_with(windowsTree(), "x64"))
        GTEST_SKIP() << "wine64 sends no CTRL_C_EVENT for SIGINT";
    devices_.device().setModes(deviceAddress(1), simulator::parseModeSequence("stall-head"));
    const std::string command =
        "{ " + wineCommand(winePrefix(), kLocale) + quoted(windowsTree() + "/kovrin-query.exe") +
        " --timeout 60 " + deviceAddress(1) + " >/dev/null 2>&1 & echo $!; wait $!; echo $?; }";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    char line[32];
    ASSERT_NE(std::fgets(line, sizeof line, pipe), nullptr);
    const pid_t program = std::stoi(line);
    for (int i = 0; i < 300 && devices_.server().requests().empty(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ASSERT_FALSE(devices_.server().requests().empty());
    const auto start = std::chrono::steady_clock::now();
    kill(program, SIGINT);
    const bool ended = std::fgets(line, sizeof line, pipe) != nullptr;
    pclose(pipe);
    ASSERT_TRUE(ended);
    EXPECT_EQ(std::stoi(line), 130);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
}

} // namespace
} // namespace kovrin::test::cli
