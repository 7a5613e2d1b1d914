// The WinINet backend under wine, against the libcurl one: each case runs
// through the sessions of a Windows build (its probe, under wine) and
// through this build's own, against the same scripted server, and both
// must give the answers the case names. Where wine's WinINet cannot give
// them, the case names what wine gives as well.

#include "CertificateFaults.h"
#include "HttpTestSupport.h"
#include "ProxyTestSupport.h"
#include "SilentListener.h"
#include "WineRun.h"
#include "tests/windows/Hex.h"

#include "http/InternetClient.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <future>
#include <map>
#include <optional>
#include <sstream>

#include <unistd.h>

namespace {

using namespace httptest;
using namespace CMHTTP_TolvicNet;
using namespace kovrin::test::windows;
using std::chrono::milliseconds;

constexpr char host[] = "127.0.6.1";
constexpr char otherName[] = "127.0.6.2";
constexpr char tlsHost[] = "localhost";
constexpr char proxyHost[] = "127.0.6.3";
constexpr char deviceHost[] = "127.0.6.4";
const Settings direct = {{"connection/access", "1"}};

std::string windowsProgram(const char* name) {
    return windowsTree() + "/tests/windows/http/" + name;
}

// Runs program (a path of the Linux side, or one of wine's own) with
// arguments under wine in the driver's prefix, ended after limit.
CommandRun runUnderWine(const std::string& program, const std::vector<std::string>& arguments,
                        milliseconds limit = std::chrono::seconds(120)) {
    std::string command = wineCommand(winePrefix()) + quoted(program);
    for (const std::string& argument : arguments)
        command += " " + quoted(argument);
    return runCommand(command, limit);
}

// "key value" lines: the value of each key's last line.
std::map<std::string, std::string> outputLines(const std::string& output) {
    std::map<std::string, std::string> lines;
    std::istringstream stream(output);
    std::string line;
    while (std::getline(stream, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const std::size_t blank = line.find(' ');
        lines[line.substr(0, blank)] = blank == std::string::npos ? "" : line.substr(blank + 1);
    }
    return lines;
}

// What one exchange answered, on either side: the exchange's results, its
// reply (empty when too long to be shown) and what went with it.
struct Answer : Exchange {
    std::size_t size = 0;
    milliseconds elapsed{0};
    bool finished = true; // false: still running at the limit
    std::string report;   // the call report's text: "receive: 12002 time-out ..."
};

HRESULT resultOf(const std::map<std::string, std::string>& lines, const std::string& step) {
    const auto line = lines.find(step);
    return line == lines.end()
               ? hresult(0xFFFFFFFFu)
               : hresult(static_cast<std::uint32_t>(std::stoul(line->second, nullptr, 16)));
}

std::string escaped(const std::string& text) {
    std::string escaped;
    for (const char c : text)
        escaped += c == '\r'   ? std::string("\\r")
                   : c == '\n' ? std::string("\\n")
                               : std::string(1, c);
    return escaped;
}

std::vector<std::string> requestArguments(const Settings& settings, const Request& request) {
    std::vector<std::string> arguments;
    for (const auto& [path, text] : settings)
        arguments.insert(arguments.end(), {"--set", path + "=" + text});
    arguments.insert(arguments.end(), {"--verb", request.verb, "--path", request.path, "--version",
                                       request.version, "--headers", escaped(request.headers)});
    if (request.body.size() > 1000 && request.body.find_first_not_of('u') == std::string::npos)
        arguments.insert(arguments.end(), {"--body-size", std::to_string(request.body.size())});
    else
        arguments.insert(arguments.end(), {"--body-hex", toHex(request.body)});
    return arguments;
}

// The exchange through the Windows build's sessions, under wine.
Answer underWine(const Settings& settings, const Endpoint& endpoint, const Request& request = {},
                 milliseconds limit = std::chrono::seconds(120)) {
    std::vector<std::string> arguments = requestArguments(settings, request);
    arguments.insert(arguments.end(), {endpoint.address, std::to_string(endpoint.port)});
    const CommandRun run = runUnderWine(windowsProgram("kovrin-http-probe.exe"), arguments, limit);
    Answer answer;
    answer.finished = run.finished;
    if (!run.finished)
        return answer;
    // Wine now and then ends a process with a signal after its last word:
    // what counts is that the probe got to its end.
    const auto lines = outputLines(run.output);
    EXPECT_EQ(lines.count("end"), 1u) << run.output;
    answer.connect = resultOf(lines, "connect");
    answer.open = resultOf(lines, "open");
    answer.send = resultOf(lines, "send");
    answer.read = resultOf(lines, "read");
    if (lines.count("size"))
        answer.size = std::stoul(lines.at("size"));
    if (lines.count("reply"))
        answer.reply = fromHex(lines.at("reply"));
    if (lines.count("elapsed"))
        answer.elapsed = milliseconds(std::stol(lines.at("elapsed")));
    if (lines.count("report"))
        answer.report = lines.at("report");
    return answer;
}

// The same exchange through this build's sessions.
Answer onLinux(const Settings& settings, const Endpoint& endpoint, const Request& request = {}) {
    CallReport report;
    const auto start = std::chrono::steady_clock::now();
    const Exchange exchange = [&] {
        const CallWatch watch(report);
        return runExchange(settings, endpoint, request);
    }();
    Answer answer;
    static_cast<Exchange&>(answer) = exchange;
    answer.size = exchange.reply.size();
    if (answer.size > 64 * 1024)
        answer.reply.clear();
    answer.elapsed =
        std::chrono::duration_cast<milliseconds>(std::chrono::steady_clock::now() - start);
    answer.report = report.text();
    return answer;
}

// Where both sides failed, each names the same step of the call, whatever
// number each gave.
void expectSameStep(const Answer& linux, const Answer& wine) {
    const auto step = [](const Answer& answer) {
        return answer.report.substr(0, answer.report.find(':'));
    };
    const auto failed = [](const Answer& answer) {
        return answer.send != S_OK || answer.read != S_OK;
    };
    if (failed(linux) && failed(wine)) {
        EXPECT_EQ(step(wine), step(linux)) << wine.report << " for " << linux.report;
    }
}

struct Expected {
    HRESULT send = S_OK;
    HRESULT read = S_OK;
    std::string reply;
    // Another send answer the side gives now and then for the same peer.
    std::optional<HRESULT> orSend = std::nullopt;
};

void expectAnswer(const Answer& answer, const Expected& expected, const char* side) {
    SCOPED_TRACE(side);
    EXPECT_EQ(answer.connect, S_OK);
    EXPECT_EQ(answer.open, S_OK);
    const bool sendAsExpected =
        answer.send == expected.send || (expected.orSend && answer.send == *expected.orSend);
    EXPECT_TRUE(sendAsExpected) << std::hex << answer.send << " for " << expected.send;
    EXPECT_EQ(answer.read, answer.send == S_OK ? expected.read : S_FALSE)
        << std::hex << answer.read;
    EXPECT_EQ(answer.reply, expected.reply);
}

// One wineserver for the whole run.
class WineEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        const std::string probe = windowsProgram("kovrin-http-probe.exe");
        ASSERT_EQ(access(probe.c_str(), R_OK), 0)
            << "no " << probe << ": build the Windows tree with -DKOVRIN_BUILD_TESTS=ON";
        ASSERT_TRUE(started_ = startWineServer(winePrefix()));
    }
    void TearDown() override {
        if (started_)
            stopWineServer(winePrefix());
    }

private:
    bool started_ = false;
};

const ::testing::Environment* const wineEnvironment =
    ::testing::AddGlobalTestEnvironment(new WineEnvironment);

// One case on both sides: each reply is served once to each.
struct Case {
    Case(const char* what, Reply reply, Expected expected,
         std::optional<Expected> wine = std::nullopt)
        : what(what), reply(std::move(reply)), expected(std::move(expected)),
          wine(std::move(wine)) {}

    const char* what;
    Reply reply;
    Expected expected;
    // What wine's WinINet answers where it cannot answer as the backend
    // should (the README's table of wine's WinINet).
    std::optional<Expected> wine;
};

class WinInet : public ServerTest {
protected:
    WinInet() : ServerTest(host) {}

    void expectCases(const std::vector<Case>& cases, const Settings& settings = direct) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            server_.enqueue(c.reply);
            const Answer linux = onLinux(settings, endpoint_);
            expectAnswer(linux, c.expected, "Linux");
            server_.enqueue(c.reply);
            const Answer wine = underWine(settings, endpoint_);
            expectAnswer(wine, c.wine.value_or(c.expected), "wine");
            expectSameStep(linux, wine);
        }
    }
};

TEST_F(WinInet, RepliesOfAnyStatusAreReadWhole) {
    const std::string page(2500, 'p');
    expectCases({
        {"a body of three reads", Reply::canned(200, page), {S_OK, S_OK, page}},
        {"a fault", Reply::canned(500, "<fault/>"), {S_OK, S_OK, "<fault/>"}},
        {"a redirect, not followed",
         Reply::canned(302, "moved", {{"Location", "/elsewhere"}}),
         {S_OK, S_OK, "moved"}},
        {"chunks",
         Reply::raw("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n"
                    "3\r\nabc\r\n2\r\nde\r\n0\r\n\r\n"),
         {S_OK, S_OK, "abcde"}},
        {"an interim head first",
         Reply::raw("HTTP/1.1 100 Continue\r\n\r\n"
                    "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nfinal"),
         {S_OK, S_OK, "final"}},
        {"a body ended by closing",
         Reply::raw("HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\n\r\n<r/>").thenClose(),
         {S_OK, S_OK, "<r/>"}},
    });
}

TEST_F(WinInet, BrokenPeersAnswerTheirWinInetNumbers) {
    const HRESULT invalid = failure(ERROR_HTTP_INVALID_SERVER_RESPONSE);
    const std::string body(3000, 'x');
    expectCases({
        {"closed without a reply", Reply::close(), {invalid, S_FALSE, ""}},
        {"not HTTP", Reply::raw("garbage\r\n\r\n").thenClose(), {invalid, S_FALSE, ""}},
        {"XML with no head", Reply::raw("<soap/>").thenClose(), {invalid, S_FALSE, ""}},
        // That head alone is what wine's WinINet makes of bytes with no
        // head, so the Windows build refuses it.
        {"a bare HTTP/1.0 head",
         Reply::raw("HTTP/1.0 200 OK\r\n\r\n<r/>").thenClose(),
         {S_OK, S_OK, "<r/>"},
         Expected{invalid, S_FALSE, ""}},
        {"malformed status line",
         Reply::raw("HTTP/1.1 abc\r\n\r\n").thenClose(),
         {invalid, S_FALSE, ""}},
        {"two Content-Length values",
         Reply::raw("HTTP/1.1 200 OK\r\nContent-Length: 5\r\nContent-Length: 6\r\n\r\nhello!")
             .thenClose(),
         {invalid, S_FALSE, ""}},
        // Wine's WinINet reads a reset as the end of the data: before the
        // reply it is no reply (or, depending on when the reset lands, an
        // aborted connection), in the body a body cut short.
        {"reset before the reply",
         Reply::reset(),
         {failure(ERROR_INTERNET_CONNECTION_RESET), S_FALSE, ""},
         Expected{invalid, S_FALSE, "", failure(ERROR_INTERNET_CONNECTION_ABORTED)}},
        {"closed in the body",
         Reply::canned(200, body).closeInBody(1200),
         {S_OK, failure(ERROR_INTERNET_CONNECTION_ABORTED), ""}},
        {"reset in the body",
         Reply::canned(200, body).resetInBody(1200),
         {S_OK, failure(ERROR_INTERNET_CONNECTION_RESET), ""},
         Expected{S_OK, failure(ERROR_INTERNET_CONNECTION_ABORTED), ""}},
        // Wine's WinINet ends a chunked body at a close as if it were
        // complete, and shows no chunk to compare with.
        {"closed before the last chunk",
         Reply::raw("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nabc\r\n")
             .thenClose(),
         {S_OK, failure(ERROR_INTERNET_CONNECTION_ABORTED), ""},
         Expected{S_OK, S_OK, "abc"}},
    });
}

TEST_F(WinInet, RepliesBeyondTheCapAreRefusedWhetherAnnouncedOrNot) {
    const std::uint64_t cap = 8 * 1024 * 1024;
    const HRESULT refused = failure(ERROR_INTERNET_INTERNAL_ERROR);
    const std::pair<Reply, std::pair<HRESULT, std::size_t>> cases[] = {
        {Reply::huge(cap), {S_OK, cap}},
        {Reply::huge(cap + 1), {refused, 0}},
        {Reply::huge(cap + 1, false), {refused, 0}},
    };
    for (const auto& [reply, expected] : cases) {
        server_.enqueue(reply);
        const Answer linux = onLinux(direct, endpoint_);
        server_.enqueue(reply);
        const Answer wine = underWine(direct, endpoint_);
        for (const Answer& answer : {linux, wine}) {
            EXPECT_EQ(answer.send, S_OK);
            EXPECT_EQ(answer.read, expected.first);
            EXPECT_EQ(answer.size, expected.second);
        }
    }
}

// The lines each side sent, in the order sent.
std::vector<std::string> headerLines(const kovrin::test::RecordedRequest& request) {
    std::vector<std::string> lines;
    for (const auto& [name, value] : request.headers)
        lines.push_back(name + ": " + value);
    return lines;
}

// WinINet orders its own lines otherwise than libcurl does; the lines, the
// request line and the body are the same.
TEST_F(WinInet, RequestsCarryTheSameLinesAndBody) {
    const std::string body = "<a>\xC3\xA9</a>";
    const Request requests[] = {
        {"POST", "/tolvic-mfp-srv", "SOAPAction: \"urn:x#get\"\r\nContent-Type: text/xml\r\n",
         body},
        {"POST", "/p?q=1", "Content-Length: 9", body},
        {"POST", "/", "X-Empty:\n\r\n", ""},
    };
    server_.always(Reply::canned(200, "ok"));
    for (const Request& request : requests) {
        SCOPED_TRACE(request.path);
        EXPECT_EQ(onLinux(direct, endpoint_, request).read, S_OK);
        EXPECT_EQ(underWine(direct, endpoint_, request).read, S_OK);
        const auto recorded = server_.requests();
        ASSERT_EQ(recorded.size() % 2, 0u);
        const auto& linux = recorded[recorded.size() - 2];
        const auto& wine = recorded.back();
        EXPECT_EQ(wine.method + " " + wine.target + " " + wine.version,
                  linux.method + " " + linux.target + " " + linux.version);
        EXPECT_EQ(wine.body, linux.body);
        std::vector<std::string> linuxLines = headerLines(linux);
        std::vector<std::string> wineLines = headerLines(wine);
        std::sort(linuxLines.begin(), linuxLines.end());
        std::sort(wineLines.begin(), wineLines.end());
        EXPECT_EQ(wineLines, linuxLines);
    }
}

// Wine's WinINet sends a GET's path canonical, and no Content-Length or
// Cache-Control line with it.
TEST_F(WinInet, AGetGoesOutCanonicalAndBareUnderWine) {
    const Request get{"GET", "/a/../b", "", "", "HTTP/1.0"};
    EXPECT_EQ(onLinux(direct, endpoint_, get).read, S_OK);
    EXPECT_EQ(underWine(direct, endpoint_, get).read, S_OK);
    const auto recorded = server_.requests();
    ASSERT_EQ(recorded.size(), 2u);
    EXPECT_EQ(recorded[0].target, "/a/../b");
    EXPECT_EQ(recorded[1].target, "/b");
    EXPECT_EQ(recorded[0].header("Content-Length"), "0");
    EXPECT_EQ(recorded[1].header("Content-Length"), "");
    EXPECT_EQ(recorded[1].header("Cache-Control"), "");
}

TEST_F(WinInet, TimeoutsEndStallsAndTheWholeRequestEndsADrip) {
    const HRESULT timedOut = failure(ERROR_INTERNET_TIMEOUT);
    expectCases(
        {
            {"a stall before the head",
             Reply::canned(200, "late").stallBeforeHead(forever),
             {timedOut, S_FALSE, ""},
             Expected{failure(ERROR_INTERNET_CONNECTION_ABORTED), S_FALSE, ""}},
            // Wine's WinINet fails with the sockets' WSAETIMEDOUT, no WinINet
            // number.
            {"a stall in the body",
             Reply::canned(200, std::string(10, 's')).stallInBody(5, forever),
             {S_OK, timedOut, ""},
             Expected{S_OK, failure(ERROR_INTERNET_INTERNAL_ERROR), ""}},
            {"a drip inside each wait",
             Reply::canned(200, std::string(10, 'd')).drip(milliseconds(60)),
             {S_OK, S_OK, std::string(10, 'd')}},
        },
        withTimeouts("", "", "300"));
    // Each byte comes well inside 200 ms; the whole body, or the head,
    // would take 2 s.
    expectCases({{"a drip past six times the largest time-out",
                  Reply::canned(200, std::string(40, 'd')).drip(milliseconds(50)),
                  {S_OK, timedOut, ""}},
                 {"a head dripping past it",
                  Reply::canned(200, "ok").dripHead(milliseconds(50)),
                  {timedOut, S_FALSE, ""}}},
                withTimeouts("0", "100", "200"));
    // The stall ends within the time-out, not at some later wait.
    server_.always(Reply::canned(200, "late").stallBeforeHead(forever));
    const Answer stalled = underWine(withTimeouts("", "", "300"), endpoint_);
    EXPECT_GE(stalled.elapsed, milliseconds(300));
    EXPECT_LT(stalled.elapsed, milliseconds(1500));
}

// Wine's WinINet bounds none of these waits: each attempt is still running
// long after its time-out, where this build's answers 12002.
TEST_F(WinInet, ConnectingSendingAndAHandshakeOutwaitTheirTimeoutsUnderWine) {
    const HRESULT timedOut = failure(ERROR_INTERNET_TIMEOUT);
    const milliseconds limit = std::chrono::seconds(5);
    {
        SilentListener listener(host);
        listener.fill();
        EXPECT_EQ(onLinux(withTimeouts("300", "", ""), listener.endpoint()).send, timedOut);
        EXPECT_FALSE(
            underWine(withTimeouts("300", "", ""), listener.endpoint(), {}, limit).finished);
    }
    {
        SilentListener listener(host);
        Request upload;
        upload.body.assign(32 * 1024 * 1024, 'u');
        const Settings settings = withTimeouts("", "300", "0");
        EXPECT_EQ(onLinux(settings, listener.endpoint(), upload).send, timedOut);
        EXPECT_FALSE(underWine(settings, listener.endpoint(), upload, limit).finished);
    }
    {
        SilentListener listener(host);
        Settings settings = withTimeouts("", "", "300");
        settings.emplace_back("ssl/secure", "1");
        EXPECT_EQ(onLinux(settings, listener.endpoint()).send, timedOut);
        EXPECT_FALSE(underWine(settings, listener.endpoint(), {}, limit).finished);
    }
}

// A session dropped with its request open closes its handles as it goes.
// A connection the reply lets stay open is WinINet's then: it keeps it in
// its pool, open after the session is gone, until the process ends.
TEST_F(WinInet, ADroppedSessionClosesItsHandles) {
    const std::pair<Headers, bool> cases[] = {{{{"Connection", "close"}}, true}, {{}, false}};
    for (const auto& [headers, closed] : cases) {
        SCOPED_TRACE(closed ? "Connection: close" : "keep-alive");
        server_.enqueue(Reply::canned(200, std::string(3000, 'x'), headers));
        const std::size_t closes = server_.clientCloses();
        const std::size_t requests = server_.requests().size();
        auto run = std::async(std::launch::async, [this] {
            return runUnderWine(windowsProgram("kovrin-http-probe.exe"),
                                {"--drop", "--set", "connection/access=1", endpoint_.address,
                                 std::to_string(endpoint_.port)});
        });
        ASSERT_TRUE(server_.waitForRequests(requests + 1, std::chrono::seconds(60)));
        EXPECT_EQ(server_.waitForClientCloses(closes + 1, milliseconds(2500)), closed);
        const auto lines = outputLines(run.get().output);
        EXPECT_EQ(lines.count("dropped"), 1u);
        EXPECT_EQ(lines.count("send") ? lines.at("send") : "", "0x00000000");
        EXPECT_TRUE(server_.waitForClientCloses(closes + 1, milliseconds(5000)));
    }
}

// The internet client itself: each Read fills its 1000 bytes until the
// body's end, and option 31 adds to what the request flags allow.
TEST_F(WinInet, TheClientReadsFullPiecesAndSecurityFlagsOnlyAdd) {
    server_.always(Reply::canned(200, std::string(2500, 'b'))
                       .stallInBody(1500, std::chrono::milliseconds(50)));
    const CommandRun run = runUnderWine(windowsProgram("kovrin-http-probe.exe"),
                                        {"--pieces", "--flags", "1000", "--path", "/",
                                         endpoint_.address, std::to_string(endpoint_.port)});
    const auto lines = outputLines(run.output);
    EXPECT_EQ(lines.count("pieces") ? lines.at("pieces") : run.output, "1000 1000 500 0");
    EXPECT_EQ(lines.count("security") ? lines.at("security") : "", "0x00001000");
    EXPECT_EQ(lines.count("security-added") ? lines.at("security-added") : "", "0x00001100");
}

// TLS: the test CA is trusted in the prefix (kovrin-trust-ca) and, for
// this build, through SSL_CERT_FILE.
class WinInetTls : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        certificates_ = new TestCertificates;
        setenv("SSL_CERT_FILE", certificates_->caFile().c_str(), 1);
        unsetenv("SSL_CERT_DIR");
        const CommandRun trust =
            runUnderWine(windowsProgram("kovrin-trust-ca.exe"), {"Z:" + certificates_->caFile()});
        trusted_ = trust.finished && trust.status == 0;
        // Named "localhost", as wine's WinINet matches DNS names only; one
        // more names the server's address.
        auto leaves = faultyCertificates(tlsHost, otherName);
        leaves.push_back({"address", {host}});
        std::vector<Listen> listens;
        for (const auto& leaf : leaves)
            listens.push_back(
                {{leaf.file == "address" ? host : "127.0.0.1", 0}, certificates_->make(leaf)});
        listens.push_back({{host, 0}, std::nullopt});
        server_ = new TestServer;
        server_->always(Reply::canned(200, "secret"));
        const std::vector<Endpoint> bound = server_->start(listens);
        for (std::size_t i = 0; i < leaves.size(); ++i)
            endpoints_[leaves[i].file] = {leaves[i].file == "address" ? host : tlsHost,
                                          bound[i].port};
        plainPort_ = bound.back().port;
    }

    static void TearDownTestSuite() {
        delete server_;
        delete certificates_;
        unsetenv("SSL_CERT_FILE");
    }

    void SetUp() override { ASSERT_TRUE(trusted_) << "kovrin-trust-ca failed"; }

    static TestCertificates* certificates_;
    static TestServer* server_;
    static std::map<std::string, Endpoint> endpoints_;
    static std::uint16_t plainPort_;
    static bool trusted_;
};

TestCertificates* WinInetTls::certificates_ = nullptr;
TestServer* WinInetTls::server_ = nullptr;
std::map<std::string, Endpoint> WinInetTls::endpoints_;
std::uint16_t WinInetTls::plainPort_ = 0;
bool WinInetTls::trusted_ = false;

TEST_F(WinInetTls, SwitchesAcceptExactlyTheFaultsTheyName) {
    struct Row {
        CertificateAnswers linux;
        std::optional<SwitchAnswers> wine;
    };
    std::vector<Row> rows;
    for (const CertificateAnswers& answers : certificateAnswers())
        rows.push_back({answers, std::nullopt});
    // Wine's WinINet does not match a certificate's IP address names.
    const HRESULT name = failure(ERROR_INTERNET_SEC_CERT_CN_INVALID);
    rows.push_back({{"address", {S_OK, S_OK, S_OK, S_OK}}, SwitchAnswers{name, name, S_OK, S_OK}});
    const auto columns = switchColumns();
    for (const Row& row : rows) {
        for (std::size_t column = 0; column < columns.size(); ++column) {
            const Settings& settings = columns[column];
            SCOPED_TRACE(std::string(row.linux.certificate) + " dateInvalid " + settings[2].second +
                         " cnInvalid " + settings[3].second);
            const Endpoint& endpoint = endpoints_.at(row.linux.certificate);
            const auto expected = [](HRESULT send) {
                return Expected{send, S_OK, send == S_OK ? "secret" : ""};
            };
            const Answer linux = onLinux(settings, endpoint);
            expectAnswer(linux, expected(row.linux.answers[column]), "Linux");
            const HRESULT wineSend = row.wine.value_or(row.linux.answers)[column];
            Answer underWineAnswer = underWine(settings, endpoint);
            expectSameStep(linux, underWineAnswer);
            // Wine's crypt32 names one fault of a certificate that has
            // several, and now and then an unknown authority for one whose
            // fault is another: a refused certificate must be refused, with
            // a certificate error.
            const bool certificateError =
                underWineAnswer.send == failure(ERROR_INTERNET_INVALID_CA) ||
                underWineAnswer.send == failure(ERROR_INTERNET_SEC_CERT_DATE_INVALID) ||
                underWineAnswer.send == failure(ERROR_INTERNET_SEC_CERT_CN_INVALID);
            if (wineSend != S_OK && certificateError)
                underWineAnswer.send = wineSend;
            expectAnswer(underWineAnswer, expected(wineSend), "wine");
        }
    }
}

TEST_F(WinInetTls, MismatchedProtocolsAnswerDefinedErrors) {
    const auto defined = [](HRESULT result) {
        return result == failure(ERROR_INTERNET_SECURITY_CHANNEL_ERROR) ||
               result == failure(ERROR_HTTP_INVALID_SERVER_RESPONSE);
    };
    const Settings plain = {{"connection/access", "1"}, {"timeout/recvTimeout", "5000"}};
    for (const Answer& answer : {underWine(tlsSwitches("1", "1"), {host, plainPort_}),
                                 underWine(plain, endpoints_.at("good"))})
        EXPECT_TRUE(defined(answer.send)) << std::hex << answer.send;
}

// Proxies through Debian's tinyproxy: a request that went through it
// carries its Via line.
class WinInetProxy : public ProxyTest {
protected:
    WinInetProxy() : ProxyTest(proxyHost, deviceHost) {}

    // Whether the request for settings went through the proxy, on Linux and
    // under wine.
    std::pair<bool, bool> proxied(const Settings& settings, const Endpoint& endpoint) {
        const auto through = [this](const Answer& answer) {
            EXPECT_EQ(answer.read, S_OK) << std::hex << answer.send;
            EXPECT_EQ(answer.reply, "ok");
            return lastCameThroughTheProxy();
        };
        const bool linux = through(onLinux(settings, endpoint));
        const bool wine = through(underWine(settings, endpoint));
        return {linux, wine};
    }
};

TEST_F(WinInetProxy, NamedProxyCarriesWhatItsBypassListDoesNotName) {
    using Both = std::pair<bool, bool>;
    EXPECT_EQ(proxied(named(""), device_), Both(true, true));
    EXPECT_EQ(proxied(named(std::string("10.0.0.1;") + deviceHost), device_), Both(false, false));
    // Wine's WinINet takes a "*" only at an entry's start.
    EXPECT_EQ(proxied(named("127.0.6.*"), device_), Both(false, true));
    EXPECT_EQ(proxied(named("*.6.4"), device_), Both(false, false));
    EXPECT_EQ(proxied(named("local"), device_), Both(true, true));
    EXPECT_EQ(proxied(named("local"), {"localhost", local_.port}), Both(false, false));
}

// Wine's WinINet takes the system's settings from the environment's
// http_proxy when the registry names no proxy, as libcurl does.
TEST_F(WinInetProxy, SystemSettingsAndDirect) {
    using Both = std::pair<bool, bool>;
    setenv("http_proxy", ("http://" + proxy_.address()).c_str(), 1);
    EXPECT_EQ(proxied({{"connection/access", "0"}}, device_), Both(true, true));
    EXPECT_EQ(proxied({{"connection/access", ""}}, device_), Both(true, true));
    EXPECT_EQ(proxied({{"connection/access", "1"}}, device_), Both(false, false));
    EXPECT_EQ(
        proxied({{"connection/access", "1"}, {"connection/proxyName", proxy_.address()}}, device_),
        Both(false, false));
}

// The system's settings as Windows keeps them: the current user's
// Internet Settings, with their list of hosts that go direct.
TEST_F(WinInetProxy, SystemSettingsFromTheRegistry) {
    const std::string key = "HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings";
    const auto reg = [&key](std::vector<std::string> arguments) {
        arguments.insert(arguments.begin() + 1, key);
        arguments.push_back("/f");
        EXPECT_TRUE(runUnderWine("reg", arguments).finished);
    };
    const auto setting = [&reg](const char* name, const char* type, const std::string& value) {
        reg({"add", "/v", name, "/t", type, "/d", value});
    };
    setting("ProxyEnable", "REG_DWORD", "1");
    setting("ProxyServer", "REG_SZ", proxy_.address());
    const auto through = [this] {
        EXPECT_EQ(underWine({{"connection/access", "0"}}, device_).reply, "ok");
        return lastCameThroughTheProxy();
    };
    EXPECT_TRUE(through());
    setting("ProxyOverride", "REG_SZ", std::string("<local>;") + deviceHost);
    EXPECT_FALSE(through());
    for (const char* name : {"ProxyEnable", "ProxyServer", "ProxyOverride"})
        reg({"delete", "/v", name});
}

// TLS goes through the named proxy in a tunnel, which carries no Via line:
// that it went through shows in a proxy name with nothing behind it.
TEST_F(WinInetProxy, TlsGoesThroughTheNamedProxy) {
    TestCertificates certificates;
    TestServer tlsServer;
    const Endpoint device =
        tlsServer.start({{{deviceHost, 0}, certificates.make({"device", {deviceHost}})}}).front();
    tlsServer.always(Reply::canned(200, "tunnelled"));
    const auto secure = [](Settings settings) {
        settings.insert(settings.end(), {{"ssl/secure", "1"}, {"ssl/cnInvalid", "1"}});
        return settings;
    };
    const std::string nobody = std::string(proxyHost) + ":" + std::to_string(freePort(proxyHost));
    EXPECT_EQ(underWine(secure(named("")), device).reply, "tunnelled");
    EXPECT_EQ(
        underWine(secure({{"connection/access", "2"}, {"connection/proxyName", nobody}}), device)
            .send,
        failure(ERROR_INTERNET_CANNOT_CONNECT));
}

} // namespace
