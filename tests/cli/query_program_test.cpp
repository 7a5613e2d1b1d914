// kovrin-query as a user runs it against simulated devices: the exact
// table and JSON text, the host's bytes under a code page, every device's
// own line over a mixed range, the address forms and exit codes, and output
// a script can trust.

#include "SimulatedDevices.h"
#include "TemporaryDirectory.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <regex>
#include <sstream>
#include <thread>

namespace kovrin::test::cli {
namespace {

// The status stays -1 when the program could not be started or did not exit by itself. No test
// expects that value, so such a run fails its comparison.
struct ProgramRun {
    int status = -1;
    std::string out;
};

// The arguments are pasted into a shell command, so one string can hold several words and even
// redirections, which AFailedWriteIsAnError uses. Nothing is quoted here: a path with blanks would
// be split. Standard error is dropped, so a test of messages has to open its own pipe.
ProgramRun runQuery(const std::string& arguments) {
    const std::string command = std::string(KOVRIN_QUERY) + " " + arguments + " 2>/dev/null";
    ProgramRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return run;
    char buffer[4096];
    // Appending by count keeps any zero bytes in the output. The pipe is drained to its end before
    // pclose, since a program still writing could otherwise be cut off by a closed pipe.
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        run.out.append(buffer, n);
    // pclose waits for the command and answers a wait status, not an exit code; WEXITSTATUS means
    // something only when WIFEXITED holds.
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// A last line without its newline counts like a complete one, so the number of lines does not show
// that the output ended whole. StopSignalsKeepTheOutputWhole checks the final newline separately
// for that reason.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        out.push_back(line);
    return out;
}

// A file that cannot be opened reads as empty text. The polling in StopSignalsKeepTheOutputWhole
// relies on this while the child has not created its file yet.
std::string fileText(const std::string& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The time taken is the one part of the output that varies.
std::string withoutSeconds(const std::string& json) {
    // For example, "seconds":0.012 becomes "seconds":_, which lets the caller compare the rest of
    // the line byte for byte.
    return std::regex_replace(json, std::regex("\"seconds\":[0-9.]+"), "\"seconds\":_");
}

class QueryProgram : public ::testing::Test {
protected:
    SimulatedDevices devices{threeMediaTypes(),
                             {"127.0.4.50", "127.0.4.51", "127.0.4.52", "127.0.4.53"}};
};

TEST_F(QueryProgram, TableShowsEachMediaTypeAsTheDeviceSentIt) {
    const ProgramRun run = runQuery("127.0.4.50");
    EXPECT_EQ(run.status, 0);
    // The name column is as wide as its longest entry plus two blanks: "labels" has six letters,
    // so the second column starts eight places after the first. The escaped bytes are the display
    // names in UTF-8.
    EXPECT_EQ(run.out, "127.0.4.50  get_attributes  0x00000000 ok  operation supported\n"
                       "  NAME    DISPLAY NAME\n"
                       "  plain   \xE6\x99\xAE\xE9\x80\x9A\xE7\xB4\x99\n"
                       "  bond    Papier \xC3\xA0 lettres\n"
                       "  labels  Labels\n");
}

// The hex field holds the name in the chosen code page, while the text field is UTF-8 whatever the
// page. Under 932 the bytes of "plain" change but its text does not; in "bond" the letter that
// page lacks becomes 3f, and the text shows the same question mark. No option gives the same
// result as 65001.
TEST_F(QueryProgram, JsonGivesTheBytesAndTheirTextUnderEachCodePage) {
    struct Case {
        const char* options;
        const char* bondDisplay;
        const char* plainDisplay;
        const char* bondText;
    } cases[] = {
        {"", "50617069657220c3a0206c657474726573", "e699aee9809ae7b499", "Papier \xC3\xA0 lettres"},
        {"--code-page=65001", "50617069657220c3a0206c657474726573", "e699aee9809ae7b499",
         "Papier \xC3\xA0 lettres"},
        // Shift_JIS has the kanji but no a-grave.
        {"--code-page 932",
         "50617069657220"
         "3f"
         "206c657474726573",
         "958192ca8e86", "Papier ? lettres"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options);
        const ProgramRun run =
            runQuery(std::string("--json ") + c.options + " --generation=information 127.0.4.51");
        EXPECT_EQ(run.status, 0);
        // The whole line is compared, so the order of the keys and the closing newline are pinned
        // as well as the values. The option value "information" comes back as "get_information".
        EXPECT_EQ(withoutSeconds(run.out),
                  std::string("{\"address\":\"127.0.4.51\",\"code\":\"0x00000000\",\"result\":"
                              "\"ok\",\"reason\":null,\"generation\":\"get_information\","
                              "\"operationSupported\":true,\"mediaTypes\":["
                              "{\"name\":{\"hex\":\"706c61696e\",\"text\":\"plain\"},"
                              "\"displayName\":{\"hex\":\"") +
                      c.plainDisplay +
                      "\",\"text\":\"\xE6\x99\xAE\xE9\x80\x9A\xE7\xB4\x99\"}},"
                      "{\"name\":{\"hex\":\"626f6e64\",\"text\":\"bond\"},"
                      "\"displayName\":{\"hex\":\"" +
                      c.bondDisplay + "\",\"text\":\"" + c.bondText +
                      "\"}},"
                      "{\"name\":{\"hex\":\"6c6162656c73\",\"text\":\"labels\"},"
                      "\"displayName\":{\"hex\":\"4c6162656c73\",\"text\":\"Labels\"}}],"
                      "\"seconds\":_}\n");
    }
}

// A failed device after a good one, on one thread or many, shows nothing of
// the good one's: no media types, its own flag, its own reason.
TEST_F(QueryProgram, EveryDevicesLineIsItsOwn) {
    devices.device().setModes("127.0.4.51", simulator::parseModeSequence("reset"));
    devices.device().setModes("127.0.4.52", simulator::parseModeSequence("unsupported-operation"));
    // regex_match has to cover the entire line, so an extra, missing or reordered key fails. The
    // third group keeps the quotes around a reason, which is why the expected reasons carry them
    // and null does not. The sixth group is the inside of the media list and is empty for an empty
    // list.
    const std::regex line("\\{\"address\":\"([0-9.]+)\",\"code\":\"(0x[0-9A-F]+)\","
                          "\"result\":\"[a-z]+\",\"reason\":(null|\"[^\"]*\"),\"generation\":"
                          "\"([a-z_]+)\",\"operationSupported\":(true|false),"
                          "\"mediaTypes\":\\[(.*)\\],\"seconds\":[0-9.]+\\}");
    struct Expected {
        const char* address;
        const char* code;
        const char* reason;
        const char* generation;
        const char* supported;
        bool media;
    } expected[] = {
        {"127.0.4.50", "0x00000000", "null", "get_attributes", "true", true},
        {"127.0.4.51", "0x80004005", "\"receive: 12031 connection reset\"", "get_attributes",
         "true", false},
        {"127.0.4.52", "0x80004005", "\"result code: unsupported-operation\"", "get_information",
         "false", false},
        {"127.0.4.53", "0x00000000", "null", "get_attributes", "true", true},
        {"127.0.4.54", "0x80004005", "\"connect: 12029 cannot connect\"", "get_attributes", "true",
         false},
    };
    // With one job the good and failed devices follow each other on the same worker. With eight
    // jobs and ten addresses, devices run side by side.
    for (const char* jobs : {"1", "8"}) {
        SCOPED_TRACE(jobs);
        const ProgramRun run = runQuery(std::string("--json --jobs ") + jobs +
                                        " 127.0.4.50-127.0.4.54 127.0.4.50-127.0.4.54");
        EXPECT_EQ(run.status, 1);
        const auto got = lines(run.out);
        ASSERT_EQ(got.size(), 10u);
        for (std::size_t i = 0; i < got.size(); ++i) {
            const Expected& e = expected[i % 5];
            std::smatch m;
            ASSERT_TRUE(std::regex_match(got[i], m, line)) << got[i];
            EXPECT_EQ(m[1], e.address);
            EXPECT_EQ(m[2], e.code) << e.address;
            EXPECT_EQ(m[3], e.reason) << e.address;
            EXPECT_EQ(m[4], e.generation) << e.address;
            EXPECT_EQ(m[5], e.supported) << e.address;
            // Only the presence of media types is compared here; their exact text is covered by
            // the JSON test above.
            EXPECT_EQ(!m[6].str().empty(), e.media) << e.address;
        }
    }
}

TEST_F(QueryProgram, DeviceTextReachesTheTableEscaped) {
    // These names try to move the cursor, to fake a second device's line and to send a control
    // code from the C1 range. The last literal is split because a hex escape takes as many hex
    // digits as follow, so the 2 would become part of it. The device uses an address outside the
    // fixture's range.
    SimulatedDevices odd({{"esc", "up\x1b[2A\x1b[Jgone"},
                          {"newline", "one\n127.0.4.9  get_attributes  0x00000000 ok"},
                          {"c1", "csi\xC2\x9B"
                                 "2J"}},
                         {"127.0.4.55"});
    const ProgramRun run = runQuery("127.0.4.55");
    EXPECT_EQ(run.out, "127.0.4.55  get_attributes  0x00000000 ok  operation supported\n"
                       "  NAME     DISPLAY NAME\n"
                       "  esc      up\\x1b[2A\\x1b[Jgone\n"
                       "  newline  one\\x0a127.0.4.9  get_attributes  0x00000000 ok\n"
                       "  c1       csi\\u009b2J\n");
}

TEST_F(QueryProgram, RangesAndFilesListDevicesInTheOrderGiven) {
    const kovrin::test::TemporaryDirectory directory;
    const std::string file = directory.path() + "/devices.txt";
    // The list holds a comment line, a range with a trailing comment, a blank line and a single
    // address. The stream is a temporary, so the file is flushed and closed before the program
    // reads it.
    std::ofstream(file) << "# the second floor\n127.0.4.52-127.0.4.53  # two MFPs\n\n127.0.4.50\n";
    const ProgramRun run = runQuery("--json 127.0.4.51 @" + file);
    EXPECT_EQ(run.status, 0);
    const std::regex address("\"address\":\"([0-9.]+)\"");
    std::vector<std::string> seen;
    for (std::sregex_iterator it(run.out.begin(), run.out.end(), address), end; it != end; ++it)
        seen.push_back((*it)[1]);
    // The lowest address comes last because the file names it last: nothing is sorted, and a range
    // is expanded at the place where it stands.
    EXPECT_EQ(seen,
              (std::vector<std::string>{"127.0.4.51", "127.0.4.52", "127.0.4.53", "127.0.4.50"}));
}

// Status 0 means that every device answered ok, 1 that a query failed or the library could not be
// loaded, and 2 that the command line or an address list was refused.
TEST_F(QueryProgram, ExitCodeSaysWhetherEveryDeviceAnsweredOk) {
    devices.device().setModes("127.0.4.53", simulator::parseModeSequence("reset"));
    struct Case {
        const char* arguments;
        int status;
    } cases[] = {
        {"--jobs 2 127.0.4.50-127.0.4.52", 0},
        {"--jobs=2 --timeout=5 --generation=information 127.0.4.50", 0},
        {"--library " KOVRIN_LIBRARY " --media plain 127.0.4.50", 0},
        {"127.0.4.50-127.0.4.53", 1}, // one device resets
        {"--library /nonexistent/libkovrin.so 127.0.4.50", 1},
        {"", 2},                        // no address
        {"127.0.4", 2},                 // not an address
        {"127.0.4.50-", 2},             // a range without its end
        {"127.0.4.9-127.0.4.1", 2},     // a range that runs backwards
        {"10.0.0.0-10.255.255.255", 2}, // more devices than a fleet has
        {"@/nonexistent/devices.txt", 2},
        {"@/tmp", 2},
        {"--generation third 127.0.4.50", 2},
        {"--jobs 0 127.0.4.50", 2},
        {"--timeout 0 127.0.4.50", 2},
        {"--code-page x 127.0.4.50", 2},
        {"--code-page 437 127.0.4.50", 2}, // no charset of its own
        {"--code-page 0 127.0.4.50", 2},
        {"--media plain 127.0.4.50", 2}, // reads records: only through a library
        {"--json=yes 127.0.4.50", 2},
        {"--frobnicate 127.0.4.50", 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(runQuery(c.arguments).status, c.status) << c.arguments;
}

TEST_F(QueryProgram, UsageErrorsNameWhatIsWrong) {
    const kovrin::test::TemporaryDirectory directory;
    const std::string file = directory.path() + "/bad.txt";
    std::ofstream(file) << "127.0.4.50\n\n127.0.4.51 printer-3\n";
    struct Case {
        std::string arguments;
        // The message is looked for as a part of standard error, so the list of known code pages
        // may go on after 936. In the size case one single address plus the 65536 of the range
        // makes 65537, one over the limit.
        std::string message;
    } cases[] = {
        {"@" + file, file + ":3: not an IPv4 address: printer (in printer-3)"},
        {"@/tmp", "/tmp is a directory, not a file of addresses"},
        {"127.0.4.50-", "range without an end: 127.0.4.50-"},
        {"127.0.0.1 10.0.0.0-10.0.255.255",
         "10.0.0.0-10.0.255.255 takes the list to 65537 addresses, over 65536"},
        {"--code-page 437 127.0.4.50", "no charset for code page 437 (known: 932, 936,"},
    };
    for (const Case& c : cases) {
        // The order of the redirections matters: standard error is first pointed at the pipe, then
        // standard output is thrown away. The other way round both would end in /dev/null and the
        // pipe would stay empty.
        const std::string command =
            std::string(KOVRIN_QUERY) + " " + c.arguments + " 2>&1 >/dev/null";
        FILE* pipe = popen(command.c_str(), "r");
        ASSERT_NE(pipe, nullptr);
        char buffer[4096];
        std::string err;
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
            err.append(buffer, n);
        pclose(pipe);
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
    }
}

TEST_F(QueryProgram, AFailedWriteIsAnError) {
    // The redirection inside the arguments replaces the pipe, so only the status can tell what
    // happened. Writes to /dev/full fail for lack of space, and >&- starts the program with
    // standard output closed. The device itself answers normally in both runs.
    EXPECT_EQ(runQuery("127.0.4.50 >/dev/full").status, 2);
    EXPECT_EQ(runQuery("127.0.4.50 >&-").status, 2);
}

// A stopped run leaves whole objects only, with the signal's status.
TEST_F(QueryProgram, StopSignalsKeepTheOutputWhole) {
    // The stalled device is the last of the range and there is one job, so three finished objects
    // are written before the program hangs in the fourth query.
    devices.device().setModes("127.0.4.53", simulator::parseModeSequence("stall-head"));
    const kovrin::test::TemporaryDirectory directory;
    const std::string file = directory.path() + "/stopped.json";
    for (const int signal : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(signal);
        // Without this the second round could count the three lines left by the first and send its
        // signal before the new program has written anything.
        std::remove(file.c_str());
        // Starting the program directly, not through a shell, makes the child's process id the
        // program's own, so the signal reaches it and waitpid answers its status.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            dup2(open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), STDOUT_FILENO);
            dup2(open("/dev/null", O_WRONLY), STDERR_FILENO);
            // execl returns only on failure. The child then leaves through _exit, which skips the
            // exit handlers and buffered output inherited from the test process, and its 127 fails
            // the status check below.
            execl(KOVRIN_QUERY, KOVRIN_QUERY, "--json", "--jobs", "1", "127.0.4.50-127.0.4.53",
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        // The first three answer at once; the fourth stalls.
        for (int i = 0; i < 100 && lines(fileText(file)).size() < 3; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        // The wait gives up after 100 rounds of 50 ms, about five seconds, and the signal is sent
        // anyway so that the child does not linger. The line count below then reports the
        // shortfall.
        kill(child, signal);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // The program has to catch the signal and exit by itself, with 130 after SIGINT (2) and
        // 143 after SIGTERM (15). A process killed outright by the signal would fail here.
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 128 + signal);
        const std::string out = fileText(file);
        // This has to stop the test, because back() on an empty string is undefined.
        ASSERT_FALSE(out.empty());
        EXPECT_EQ(out.back(), '\n');
        const auto got = lines(out);
        EXPECT_EQ(got.size(), 3u);
        for (const std::string& l : got)
            EXPECT_TRUE(l.front() == '{' && l.back() == '}') << l;
    }
}

} // namespace
} // namespace kovrin::test::cli
