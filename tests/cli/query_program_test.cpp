// kovrin-query as a user runs it against simulated devices: the exact
// table and JSON text, the host's bytes under a code page, the address
// forms and the exit codes.

#include "SimulatedDevices.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <regex>

namespace kovrin::test::cli {
namespace {

// A status of -1 means that the program could not be started through popen or did not exit
// normally, so it never equals an expected exit code.
struct ProgramRun {
    int status = -1;
    std::string out;
};

// The arguments pass through the shell unquoted, which splits them at spaces; a path with a space
// in it would need quoting by the caller. Standard error is discarded, so out holds standard
// output alone.
ProgramRun runQuery(const std::string& arguments) {
    const std::string command = std::string(KOVRIN_QUERY) + " " + arguments + " 2>/dev/null";
    ProgramRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return run;
    char buffer[4096];
    // Reads to the end of the output before pclose, so the program can neither block on a full
    // pipe nor be cut off while it writes. Appending by count keeps zero bytes.
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        run.out.append(buffer, n);
    const int status = pclose(pipe);
    // pclose returns a wait status, not the exit code, so the code has to be extracted.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// The time taken is the one part of the output that varies.
std::string withoutSeconds(const std::string& json) {
    // Replaces the number but keeps the key, so a missing seconds field still fails the
    // comparison.
    return std::regex_replace(json, std::regex("\"seconds\":[0-9.]+"), "\"seconds\":_");
}

// One simulated device listens on four loopback addresses, built anew for each test, so modes set
// in one test do not reach the next.
class QueryProgram : public ::testing::Test {
protected:
    SimulatedDevices devices{threeMediaTypes(),
                             {"127.0.4.50", "127.0.4.51", "127.0.4.52", "127.0.4.53"}};
};

TEST_F(QueryProgram, TableShowsEachDeviceAndItsMediaTypes) {
    const ProgramRun run = runQuery("--code-page 65001 127.0.4.50");
    EXPECT_EQ(run.status, 0);
    // The rows come out sorted by name although the device lists plain first. The name column is
    // as wide as its longest entry, labels, plus two spaces.
    EXPECT_EQ(run.out, "127.0.4.50  get_attributes  0x00000000 ok  operation supported\n"
                       "  NAME    DISPLAY NAME\n"
                       "  bond    Papier \xC3\xA0 lettres\n"
                       "  labels  Labels\n"
                       "  plain   \xE6\x99\xAE\xE9\x80\x9A\xE7\xB4\x99\n");
}

TEST_F(QueryProgram, JsonGivesTheHostBytesAndTheirTextUnderEachCodePage) {
    struct Case {
        const char* codePage;
        const char* bondDisplay;
        const char* plainDisplay;
        const char* bondText;
    } cases[] = {
        {"65001", "50617069657220c3a0206c657474726573", "e699aee9809ae7b499",
         "Papier \xC3\xA0 lettres"},
        // Shift_JIS has the kanji but no a-grave.
        {"932",
         "50617069657220"
         "3f"
         "206c657474726573",
         "958192ca8e86", "Papier ? lettres"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.codePage);
        const ProgramRun run = runQuery(std::string("--json --code-page ") + c.codePage +
                                        " --generation information 127.0.4.51");
        EXPECT_EQ(run.status, 0);
        // The time is masked before the comparison, so the rest of the line, key order included,
        // must match exactly.
        EXPECT_EQ(withoutSeconds(run.out),
                  std::string("{\"address\":\"127.0.4.51\",\"code\":\"0x00000000\",\"result\":"
                              "\"ok\",\"generation\":\"get_information\",\"operationSupported\":"
                              "true,\"mediaTypes\":["
                              "{\"name\":{\"hex\":\"626f6e64\",\"text\":\"bond\"},"
                              "\"displayName\":{\"hex\":\"") +
                      c.bondDisplay + "\",\"text\":\"" + c.bondText +
                      "\"}},"
                      "{\"name\":{\"hex\":\"6c6162656c73\",\"text\":\"labels\"},"
                      "\"displayName\":{\"hex\":\"4c6162656c73\",\"text\":\"Labels\"}},"
                      "{\"name\":{\"hex\":\"706c61696e\",\"text\":\"plain\"},"
                      "\"displayName\":{\"hex\":\"" +
                      c.plainDisplay +
                      "\",\"text\":\"\xE6\x99\xAE\xE9\x80\x9A\xE7\xB4\x99\"}}],"
                      "\"seconds\":_}\n");
    }
}

TEST_F(QueryProgram, RangesAndFilesListDevicesInTheOrderGiven) {
    const std::string file = ::testing::TempDir() + "kovrin-query-devices.txt";
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // program opens it. Its lines cover a full-line comment, a range with a trailing comment, a
    // blank line and a single address.
    std::ofstream(file) << "# the second floor\n127.0.4.52-127.0.4.53  # two MFPs\n\n127.0.4.50\n";
    const ProgramRun run = runQuery("--json --media plain 127.0.4.51 @" + file);
    EXPECT_EQ(run.status, 0);
    // The regex is a named object because the iterators below keep a pointer to it, which a
    // temporary would not outlive.
    const std::regex address("\"address\":\"([0-9.]+)\"");
    std::vector<std::string> seen;
    for (std::sregex_iterator it(run.out.begin(), run.out.end(), address), end; it != end; ++it)
        seen.push_back((*it)[1]);
    EXPECT_EQ(seen,
              (std::vector<std::string>{"127.0.4.51", "127.0.4.52", "127.0.4.53", "127.0.4.50"}));
}

TEST_F(QueryProgram, ExitCodeSaysWhetherEveryDeviceAnsweredOk) {
    // Modes are set per address, so the other three keep answering ok, and the first row below can
    // expect 0 from the same device.
    devices.device().setModes("127.0.4.53", simulator::parseModeSequence("reset"));
    struct Case {
        const char* arguments;
        int status;
    } cases[] = {
        {"--jobs 2 127.0.4.50-127.0.4.52", 0},
        {"127.0.4.50-127.0.4.53", 1}, // one device resets
        {"--library /nonexistent/libkovrin.so 127.0.4.50", 1},
        {"", 2},                        // no address
        {"127.0.4", 2},                 // not an address
        {"127.0.4.9-127.0.4.1", 2},     // a range that runs backwards
        {"10.0.0.0-10.255.255.255", 2}, // more devices than a fleet has
        {"@/nonexistent/devices.txt", 2},
        {"--generation third 127.0.4.50", 2},
        {"--jobs 0 127.0.4.50", 2},
        {"--code-page x 127.0.4.50", 2},
        {"--frobnicate 127.0.4.50", 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(runQuery(c.arguments).status, c.status) << c.arguments;
}

TEST_F(QueryProgram, FailedDeviceIsNamedWithItsCode) {
    devices.device().setModes("127.0.4.52", simulator::parseModeSequence("html-500"));
    // Fixing the generation makes the operation name in the expected line certain. The flag still
    // reads supported, because an HTML error page says nothing about the operation.
    const ProgramRun run = runQuery("--generation attributes 127.0.4.52");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "127.0.4.52  get_attributes  0x80004005 failed  operation supported\n"
                       "  (no media types)\n");
}

} // namespace
} // namespace kovrin::test::cli
