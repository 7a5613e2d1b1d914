// Time-outs bound each wait for progress (connecting, sending, receiving)
// and the whole request, against peers that stall or drip; the call report
// names the one that ran out.

#include "HttpTestSupport.h"
#include "SilentListener.h"

#include "http/CallReport.h"
#include "http/InternetClient.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using namespace httptest;
using namespace CMHTTP_TolvicNet;
using std::chrono::milliseconds;
using Clock = std::chrono::steady_clock;

// Shared by the fixture's server and the SilentListener tests below, each of which makes its own
// listener on it.
constexpr char host[] = "127.0.1.4";
// This is the 12002 that the report texts further down spell out.
constexpr HRESULT timedOut = failure(ERROR_INTERNET_TIMEOUT);

class HttpTimeouts : public ServerTest {
protected:
    HttpTimeouts() : ServerTest(host) {}
};

TEST_F(HttpTimeouts, ReceiveTimeoutEndsAWaitForTheReply) {
    // The server never sends even the status line, so the failure shows in send rather than in
    // read.
    server_.always(Reply::canned(200, "late").stallBeforeHead(forever));
    const Clock::time_point start = Clock::now();
    const Exchange result = runExchange(withTimeouts("", "", "300"), endpoint_);
    const auto elapsed = Clock::now() - start;
    EXPECT_EQ(result.send, timedOut);
    EXPECT_GE(elapsed, milliseconds(300));
    // The whole-request limit would be 6 x 300 = 1800 ms, so ending within 1000 ms shows that the
    // receive wait itself ran out.
    EXPECT_LT(elapsed, milliseconds(1000));
}

TEST_F(HttpTimeouts, ReceiveTimeoutTextsAreMillisecondsAndZeroIsNoLimit) {
    const std::pair<const char*, HRESULT> cases[] = {
        {"300", timedOut}, {"5000", S_OK}, {"", S_OK}, {"abc", S_OK}, {"0", S_OK}};
    // The 700 ms stall lies between the two real limits: 300 gives up before the reply, 5000
    // outlasts it. An empty text, letters and 0 must all leave more than 700 ms.
    server_.always(Reply::canned(200, "late").stallBeforeHead(milliseconds(700)));
    for (const auto& [text, expected] : cases) {
        const Exchange result = runExchange(withTimeouts("", "", text), endpoint_);
        EXPECT_EQ(result.send, expected) << '"' << text << '"';
        EXPECT_EQ(result.reply, expected == S_OK ? "late" : "") << '"' << text << '"';
    }
}

TEST_F(HttpTimeouts, AStallInTheBodyTimesOutButADripDoesNot) {
    // Ten bytes 60 ms apart take about 600 ms, twice the receive time-out but under the
    // whole-request limit of 1800 ms. Each byte restarts the wait, so the load succeeds.
    server_.enqueue(Reply::canned(200, std::string(10, 'd')).drip(milliseconds(60)));
    server_.enqueue(Reply::canned(200, std::string(10, 's')).stallInBody(5, forever));
    const Exchange dripped = runExchange(withTimeouts("", "", "300"), endpoint_);
    EXPECT_EQ(dripped.read, S_OK);
    EXPECT_EQ(dripped.reply, std::string(10, 'd'));
    const Exchange stalled = runExchange(withTimeouts("", "", "300"), endpoint_);
    // The head arrived, so send succeeds and the time-out surfaces in read. The five bytes
    // received before the stall are not handed over as a reply.
    EXPECT_EQ(stalled.send, S_OK);
    EXPECT_EQ(stalled.read, timedOut);
    EXPECT_EQ(stalled.reply, "");
}

TEST_F(HttpTimeouts, AWholeRequestEndsAfterSixTimesItsLargestTimeout) {
    // Each byte comes well inside 200 ms, the whole body would take 2 s;
    // 0 (no limit) does not count as the largest.
    server_.always(Reply::canned(200, std::string(40, 'd')).drip(milliseconds(50)));
    // The largest of 0, 100 and 200 gives 6 x 200 = 1200 ms, which runs out before the 2000 ms
    // body ends.
    const Exchange result = runExchange(withTimeouts("0", "100", "200"), endpoint_);
    EXPECT_EQ(result.read, timedOut);
}

TEST(HttpConnectTimeout, EndsAConnectionAttemptThatGetsNoAnswer) {
    SilentListener listener(host);
    // Here the connection itself must go unanswered. The send and handshake tests skip fill(),
    // because they need the connection made before their own wait can run out.
    listener.fill();
    const Exchange result = runExchange(withTimeouts("300", "", ""), listener.endpoint());
    EXPECT_EQ(result.send, timedOut);
}

TEST(HttpSendTimeout, EndsAnUploadNobodyReads) {
    SilentListener listener(host);
    Request request;
    request.body.assign(32 * 1024 * 1024, 'u'); // more than the socket buffers hold
    // With receiving unlimited, the 300 ms for sending is the only limit given. The result alone
    // cannot tell it from the 1800 ms whole-request limit; the report test below does, with the
    // same settings.
    const Exchange result = runExchange(withTimeouts("", "300", "0"), listener.endpoint(), request);
    EXPECT_EQ(result.send, timedOut);
}

TEST(HttpTlsHandshakeTimeout, ReceiveTimeoutEndsAHandshakeThatGetsNoAnswer) {
    SilentListener listener(host);
    Settings settings = withTimeouts("", "", "300");
    settings.emplace_back("ssl/secure", "1");
    const Exchange result = runExchange(settings, listener.endpoint());
    EXPECT_EQ(result.send, timedOut);
}

} // namespace

// The call report says which wait ran out, at which step; nothing is
// recorded on a thread that does not watch.
class HttpTimeoutReports : public HttpTimeouts {
protected:
    // Runs one exchange under a watch and returns the report's text; the exchange's own result is
    // dropped. Without a deadline the report keeps its defaults.
    std::string reported(const Settings& settings, const Endpoint& endpoint,
                         const Request& request = {},
                         std::optional<milliseconds> deadline = std::nullopt) {
        CallReport report;
        if (deadline) {
            // The deadline is a point in time, so it is worked out just before the exchange; the
            // length is kept beside it for the text, which quotes 300 ms.
            report.deadline = Clock::now() + *deadline;
            report.deadlineLength = *deadline;
        }
        // The watch has to be alive during the exchange for anything to be recorded.
        const CallWatch watch(report);
        runExchange(settings, endpoint, request);
        return report.text();
    }
};

TEST_F(HttpTimeoutReports, EachWaitThatRunsOutIsNamed) {
    // Each enqueued reply serves the one exchange that follows it, so the pairs must stay in step.
    server_.enqueue(Reply::canned(200, "late").stallBeforeHead(forever));
    EXPECT_EQ(reported(withTimeouts("", "", "300"), endpoint_),
              "receive: 12002 time-out after 300 ms");
    server_.enqueue(Reply::canned(200, std::string(40, 'd')).drip(milliseconds(50)));
    EXPECT_EQ(reported(withTimeouts("0", "100", "200"), endpoint_),
              "receive: 12002 time-out after the whole request's 1200 ms");
    // The query's deadline comes before the session's own 10 s.
    server_.enqueue(Reply::canned(200, "late").stallBeforeHead(forever));
    EXPECT_EQ(reported(withTimeouts("10000", "10000", "10000"), endpoint_, {}, milliseconds(300)),
              "receive: 12002 time-out at the query's deadline of 300 ms");

    SilentListener listener(host);
    Request upload;
    upload.body.assign(32 * 1024 * 1024, 'u');
    EXPECT_EQ(reported(withTimeouts("", "300", "0"), listener.endpoint(), upload),
              "send: 12002 time-out after 300 ms");
    // Filled only after the upload case, which needs this same listener to accept its connection.
    listener.fill();
    EXPECT_EQ(reported(withTimeouts("300", "", ""), listener.endpoint()),
              "connect: 12002 time-out after 300 ms");
}

TEST_F(HttpTimeoutReports, TheStatusLineIsKeptAndAnUnwatchedCallRecordsNothing) {
    server_.always(Reply::canned(503, "busy"));
    CallReport report;
    {
        const CallWatch watch(report);
        EXPECT_EQ(runExchange(withTimeouts("", "", ""), endpoint_).read, S_OK);
    }
    // Read after the watch has ended: what was recorded stays in the report.
    EXPECT_EQ(report.status, 503u);
    EXPECT_EQ(report.statusText, "Service Unavailable");
    EXPECT_TRUE(report.statusFailed());
    // A 503 is a complete reply, so statusFailed() is true while the text, which names failed
    // waits, stays empty.
    EXPECT_EQ(report.text(), "");

    // Never given to a CallWatch, so the exchange below must leave it at its initial values.
    CallReport untouched;
    runExchange(withTimeouts("", "", ""), endpoint_);
    EXPECT_EQ(untouched.status, 0u);
    EXPECT_EQ(watchingReport(), nullptr);
}
