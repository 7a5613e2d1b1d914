// Both queries end to end from the Windows hosts of one Windows build tree,
// under wine: the host compiled in Visual C++'s ABI, the C host and the
// hosts of the GNU compilers, each loading Kovrin.dll with LoadLibrary and
// GetProcAddress, against a loopback device on port 80. Each must print,
// line for line and byte for byte, what the same C++ host built for Linux
// prints from libkovrin.so for the same replies, and send the device the
// same requests.
//
// The environment names the tree (KOVRIN_WINDOWS_TREE), the wine prefix
// (KOVRIN_WINEPREFIX) and the device's /24 (KOVRIN_DEVICE_NET, "127.0.40").

#include "TestServer.h"
#include "WineRun.h"
#include "tests/front/CannedReplies.h"
#include "tests/windows/Hex.h"

#include <boost/algorithm/string/predicate.hpp>
#include <boost/algorithm/string/replace.hpp>
#include <gtest/gtest.h>
#include <iconv.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace kovrin::test::front;
using namespace kovrin::test::windows;
using kovrin::test::forever;
using kovrin::test::RecordedRequest;
using kovrin::test::Reply;
using kovrin::test::TestServer;
using Clock = std::chrono::steady_clock;

// UTF-8 text in a Windows code page, as a host of that code page writes a
// name; none where the code page has no such character.
std::optional<std::string> converted(const std::string& utf8, int codePage) {
    iconv_t convert = iconv_open(("CP" + std::to_string(codePage)).c_str(), "UTF-8");
    if (convert == reinterpret_cast<iconv_t>(-1))
        throw std::runtime_error("iconv: no CP" + std::to_string(codePage));
    std::string out(utf8.size() * 4, '\0');
    char* in = const_cast<char*>(utf8.data());
    std::size_t inLeft = utf8.size();
    char* to = out.data();
    std::size_t toLeft = out.size();
    const bool done = iconv(convert, &in, &inLeft, &to, &toLeft) != static_cast<std::size_t>(-1);
    iconv_close(convert);
    if (!done)
        return std::nullopt;
    out.resize(out.size() - toLeft);
    return out;
}

// The UTF-8 bytes themselves where the code page cannot write the name
// (such a name then matches no record, on both sides alike).
std::string inCodePage(const std::string& utf8, int codePage) {
    return converted(utf8, codePage).value_or(utf8);
}

// Each code page with the locale wine takes its ANSI code page from.
const std::map<int, std::string>& locales() {
    static const std::map<int, std::string> table = {
        {932, "ja_JP.UTF-8"}, {1251, "ru_RU.UTF-8"}, {1252, "en_US.UTF-8"}};
    return table;
}

struct Host {
    std::string name;
    std::string program; // a Windows host's .exe, or the Linux host
    bool windows;
};

const std::vector<Host>& hosts() {
    static const std::vector<Host> all = {
        {"linux", KOVRIN_LINUX_HOST, false},
        {"msvc", windowsTree() + "/tests/windows/hosts/kovrin-msvc-host.exe", true},
        {"c", windowsTree() + "/tests/windows/hosts/kovrin-c-host.exe", true},
        {"gnu", windowsTree() + "/tests/windows/hosts/kovrin-gnu-host.exe", true},
        {"clang-mingw", windowsTree() + "/tests/windows/hosts/kovrin-clang-mingw-host.exe", true},
    };
    return all;
}

struct HostRun {
    std::string output; // CR LF line ends made LF
    int status = -1;
    std::vector<RecordedRequest> requests;
    Clock::duration took{};
};

// Runs the host's steps once, with the host's code page; stderr passes.
HostRun runHost(const Host& host, int codePage, const std::vector<std::string>& steps) {
    std::string command;
    if (host.windows) {
        const std::string& locale = locales().at(codePage);
        command = wineCommand(winePrefix(), "LANG=" + locale + " LC_ALL=" + locale) +
                  quoted(host.program) + " " + quoted(windowsTree() + "/Kovrin.dll");
    } else {
        command = "env KOVRIN_CODE_PAGE=" + std::to_string(codePage) + " " + quoted(host.program) +
                  " " + quoted(KOVRIN_LIBRARY);
    }
    for (const std::string& step : steps)
        command += " " + quoted(step);

    const CommandRun ran = runCommand(command);
    HostRun run{ran.output, ran.status, {}, ran.took};
    boost::replace_all(run.output, "\r\n", "\n");
    return run;
}

// One case: the replies the device gives in turn (then 200 with an empty
// body), the steps after the device's address, the code page, and lines
// the Linux host's output must hold, so that the case shows what it is
// meant to.
struct Case {
    std::string name;
    friend void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }
    std::vector<Reply> replies;
    std::vector<std::string> steps;
    int codePage = 1252;
    std::vector<std::string> expected;
    bool listening = true;
};

std::string names(const std::vector<std::string>& list, int codePage = 1252) {
    std::string out;
    for (const std::string& n : list)
        out += (out.empty() ? "" : ",") + kovrin::test::toHex(inCodePage(n, codePage));
    return out;
}

std::string get(const std::string& name, int codePage) {
    return "get:" + kovrin::test::toHex(inCodePage(name, codePage));
}

Reply soap(const std::string& body) {
    return Reply::canned(200, body, {{"Content-Type", "text/xml; charset=utf-8"}});
}

const std::vector<std::string> kAsked = {"media-type-defined"};

// Names and display names in Japanese, Cyrillic and Latin-1 text, one of
// them longer than a record's field holds.
const std::vector<MediaType> kTypes = {
    {"A4", "A4 \xE6\x99\xAE\xE9\x80\x9A\xE7\xB4\x99"},
    {"\xE5\x86\x99\xE7\x9C\x9F", "\xE5\x86\x99\xE7\x9C\x9F\xE7\x94\xA8\xE7\xB4\x99 "
                                 "\xE5\x85\x89\xE6\xB2\xA2 \xE5\x8E\x9A\xE6\x89\x8B "
                                 "\xE9\xAB\x98\xE5\x93\x81\xE4\xBD\x8D \xE5\xA4\xA7\xE5\x88\xA4"},
    {"\xD0\xB1\xD1\x83\xD0\xBC\xD0\xB0\xD0\xB3\xD0\xB0", "\xD0\xA4\xD0\xBE\xD1\x82\xD0\xBE"},
    {"glac\xC3\xA9", "Papier glac\xC3\xA9 \xE2\x80\x94 \xC2\xABsatin\xC2\xBB"},
};

std::vector<std::string> getAll(int codePage) {
    std::vector<std::string> steps;
    for (const MediaType& t : kTypes)
        steps.push_back(get(t.name, codePage));
    return steps;
}

std::vector<std::string> joined(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

std::vector<Case> cases() {
    const std::string ok = "00000000";
    const std::string fail = "80004005";
    const std::string attr = "attr:" + names(kAsked);
    const std::string info = "info:" + names(kAsked);
    std::vector<Case> out;
    for (const auto& [codePage, locale] : locales()) {
        const std::string page = std::to_string(codePage);
        // Each name the code page can write finds its record.
        std::vector<std::string> found;
        for (const MediaType& t : kTypes)
            if (const auto name = converted(t.name, codePage))
                found.push_back("get " + kovrin::test::toHex(*name) + " " +
                                kovrin::test::toHex(*name) + "00");
        out.push_back({"attributes_" + page,
                       {soap(attributesReply("ok", kTypes))},
                       joined({attr}, getAll(codePage)),
                       codePage,
                       joined({"attr " + ok}, found)});
        out.push_back({"information_" + page,
                       {soap(informationReply("ok", kTypes))},
                       joined({info}, getAll(codePage)),
                       codePage,
                       joined({"info " + ok}, found)});
    }

    // The failure comes on a new connection: on a kept one, WinINet may
    // send the request again after a reset, where the Linux build does not.
    const std::vector<std::string> keptSteps = {attr, get("A4", 1252), attr, get("A4", 1252),
                                                "supported"};
    const auto kept = [&](const std::string& name, Reply failure,
                          const std::string& supported = "1") {
        out.push_back({name,
                       {soap(attributesReply("ok", kTypes)).thenClose(), std::move(failure)},
                       keptSteps,
                       1252,
                       {"attr " + ok, "attr " + fail, "supported " + supported}});
    };
    const std::string body = attributesReply("ok", kTypes);
    kept("kept_after_reset", Reply::reset());
    kept("kept_after_cut_body", soap(body).closeInBody(body.size() / 2));
    kept("kept_after_reset_in_body", soap(body).resetInBody(body.size() / 2));
    // A Fault beside the Body: the device does not know the operation.
    kept("kept_after_fault",
         Reply::canned(500,
                       "<SOAP-ENV:Envelope "
                       "xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\">"
                       "<SOAP-ENV:Fault><faultcode>SOAP-ENV:Client</faultcode>"
                       "<faultstring>unknown operation</faultstring></SOAP-ENV:Fault>"
                       "</SOAP-ENV:Envelope>",
                       {{"Content-Type", "text/xml; charset=utf-8"}}),
         "0");
    kept("kept_after_8_mib", Reply::huge(8 * 1024 * 1024 + 1));
    kept("kept_after_stall", Reply::canned(200, body).stallBeforeHead(forever));
    kept("kept_after_garbage", Reply::raw("garbage\r\n\r\n").thenClose());

    out.push_back({"refused",
                   {},
                   {attr, info, "supported"},
                   1252,
                   {"attr " + fail, "info " + fail, "supported 1"},
                   false});
    // The names as the request's text, escaped; the device answers them
    // with no media type, which leaves an empty table.
    const std::vector<std::string> odd = {"a<b&c>\"d'", "]]>", "\xC3\xA9t\xC3\xA9"};
    out.push_back({"escaped_names",
                   {soap(attributesReply("ok")), soap(informationReply("ok"))},
                   {"attr:" + names(odd), "info:" + names(odd), get("A4", 1252)},
                   1252,
                   {"attr " + ok, "info " + ok}});
    return out;
}

// The header lines, sorted: WinINet writes the same lines as the Linux
// build, in an order of its own.
std::vector<std::string> headerLines(const RecordedRequest& r) {
    std::vector<std::string> lines;
    for (const auto& [name, value] : r.headers)
        lines.push_back(name + ": " + value);
    std::sort(lines.begin(), lines.end());
    return lines;
}

// The requests' bytes as the Linux build sends them: the same request
// line, header lines and body.
void expectSameRequests(const std::vector<RecordedRequest>& reference,
                        const std::vector<RecordedRequest>& windows, const std::string& host) {
    ASSERT_EQ(windows.size(), reference.size()) << host;
    for (std::size_t i = 0; i < reference.size(); ++i) {
        const RecordedRequest& l = reference[i];
        const RecordedRequest& w = windows[i];
        EXPECT_EQ(w.method + " " + w.target + " " + w.version,
                  l.method + " " + l.target + " " + l.version)
            << host;
        EXPECT_EQ(headerLines(w), headerLines(l)) << host << " request " << i;
        EXPECT_EQ(w.body, l.body) << host << " request " << i;
    }
}

class WindowsHosts : public testing::TestWithParam<Case> {
protected:
    // One wine server for all the runs, started here so that its sockets
    // are in this process's network namespace; the prefix is made once.
    static void SetUpTestSuite() {
        for (const Host& host : hosts())
            ASSERT_TRUE(std::filesystem::exists(host.program))
                << host.program << ": build the Windows trees with -DKOVRIN_BUILD_TESTS=ON";
        ASSERT_TRUE(startWineServer(winePrefix()));
    }
    static void TearDownTestSuite() { stopWineServer(winePrefix()); }

    void SetUp() override { address_ = deviceAddress(nextHost_++); }

    // The case's run by one host, on the case's own address.
    HostRun runCase(const Host& host, const Case& c) {
        const std::string& address = address_;
        TestServer server;
        if (c.listening) {
            server.start(address, 80);
            for (const Reply& reply : c.replies)
                server.enqueue(reply);
        }
        HostRun result = runHost(host, c.codePage, joined({"address:" + address}, c.steps));
        result.requests = server.requests();
        server.stop();
        return result;
    }

    static int nextHost_;
    std::string address_;
};

int WindowsHosts::nextHost_ = 1;

TEST_P(WindowsHosts, AnswerAndSendAsTheLinuxBuild) {
    const Case& c = GetParam();
    const HostRun reference = runCase(hosts()[0], c);
    ASSERT_EQ(reference.status, 0) << reference.output;
    for (const std::string& line : c.expected)
        EXPECT_NE(reference.output.find(line), std::string::npos) << line << " in\n"
                                                                  << reference.output;
    for (std::size_t h = 1; h < hosts().size(); ++h) {
        const Host& host = hosts()[h];
        const HostRun windows = runCase(host, c);
        // wine now and then ends a program by a signal once it has written
        // its last line; the whole output, the same as the Linux host's,
        // shows that it got there.
        EXPECT_TRUE(windows.status == 0 ||
                    (windows.status == -1 && windows.output == reference.output))
            << host.name << " ended with " << windows.status << ":\n"
            << windows.output;
        EXPECT_EQ(windows.output, reference.output) << host.name;
        // A device that stalls is given up after the time-out, 10 s a wait.
        EXPECT_LT(windows.took, std::chrono::seconds(60)) << host.name;
        expectSameRequests(reference.requests, windows.requests, host.name);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, WindowsHosts, testing::ValuesIn(cases()),
                         [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

} // namespace
