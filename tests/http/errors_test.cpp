// What the sessions answer when the peer fails them: each platform error a
// loopback peer can cause, the reply cap, and the open objects a session
// closes by itself.

#include "HttpTestSupport.h"

#include "http/InternetClient.h"

#include <boost/asio/ip/tcp.hpp>
#include <gtest/gtest.h>

#include <filesystem>
#include <future>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sched.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace httptest;
using namespace CMHTTP_TolvicNet;
using std::chrono::milliseconds;

constexpr char host[] = "127.0.1.3";
// Access "1" also ignores http_proxy, so a proxy set in the environment of the test run cannot
// come between session and server.
const Settings direct = {{"connection/access", "1"}};

class HttpErrors : public ServerTest {
protected:
    HttpErrors() : ServerTest(host) {}
};

TEST_F(HttpErrors, PeerFailuresAnswerTheirWinInetNumbers) {
    struct Case {
        const char* what;
        Reply reply;
        HRESULT send;
        // S_FALSE here means readResponse was never called: runExchange stops at the first step
        // that does not answer S_OK and leaves the later results at their initial S_FALSE.
        HRESULT read;
    };
    // Faults in the reply's head, or before it, surface from sendRequest. Once a valid head has
    // arrived, sendRequest answers S_OK and a broken body surfaces from readResponse.
    const Case cases[] = {
        {"closed without a reply", Reply::close(), failure(ERROR_HTTP_INVALID_SERVER_RESPONSE),
         S_FALSE},
        {"not HTTP", Reply::raw("garbage\r\n\r\n").thenClose(),
         failure(ERROR_HTTP_INVALID_SERVER_RESPONSE), S_FALSE},
        {"malformed status line", Reply::raw("HTTP/1.1 abc\r\n\r\n").thenClose(),
         failure(ERROR_HTTP_INVALID_SERVER_RESPONSE), S_FALSE},
        {"two Content-Length values",
         Reply::raw("HTTP/1.1 200 OK\r\nContent-Length: 5\r\nContent-Length: 6\r\n\r\nhello!")
             .thenClose(),
         failure(ERROR_HTTP_INVALID_SERVER_RESPONSE), S_FALSE},
        {"reset before the reply", Reply::reset(), failure(ERROR_INTERNET_CONNECTION_RESET),
         S_FALSE},
        {"closed in the body", Reply::canned(200, std::string(3000, 'x')).closeInBody(1200), S_OK,
         failure(ERROR_INTERNET_CONNECTION_ABORTED)},
        {"reset in the body", Reply::canned(200, std::string(3000, 'x')).resetInBody(1200), S_OK,
         failure(ERROR_INTERNET_CONNECTION_RESET)},
        // Lengths that differ leave the body undecided (libcurl would take
        // the last one and read "hel").
        {"two different lengths",
         Reply::raw("HTTP/1.1 200 OK\r\nContent-Length: 5\r\ncontent-length: 3\r\n\r\nhello")
             .thenClose(),
         failure(ERROR_HTTP_INVALID_SERVER_RESPONSE), S_FALSE},
        {"a list of different lengths",
         Reply::raw("HTTP/1.1 200 OK\r\nContent-Length: 5, 3\r\n\r\nhello").thenClose(),
         failure(ERROR_HTTP_INVALID_SERVER_RESPONSE), S_FALSE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        server_.enqueue(c.reply);
        const Exchange result = runExchange(direct, endpoint_);
        EXPECT_EQ(result.send, c.send);
        EXPECT_EQ(result.read, c.read);
        // Holds for the two body cases as well: a reply that breaks off partway hands out none of
        // its text.
        EXPECT_EQ(result.reply, "");
    }
}

// The counterpart of the differing lengths above: repeats that agree, as two header lines or as
// one list with spaces around the comma, still frame the five bytes of "hello".
TEST_F(HttpErrors, RepeatedEqualLengthsFrameTheBody) {
    for (const char* head :
         {"Content-Length: 5\r\nContent-Length: 5\r\n", "Content-Length: 5 , 5\r\n"}) {
        SCOPED_TRACE(head);
        server_.enqueue(
            Reply::raw(std::string("HTTP/1.1 200 OK\r\n") + head + "\r\nhello").thenClose());
        const Exchange result = runExchange(direct, endpoint_);
        EXPECT_EQ(result.read, S_OK);
        EXPECT_EQ(result.reply, "hello");
    }
}

// A setting libcurl refuses (here a proxy name beyond its input limit)
// fails the request before anything is sent: it never goes out without it,
// directly.
TEST_F(HttpErrors, RefusedOptionFailsTheRequest) {
    // A good reply stands ready, so a request that went out in spite of the refused option would
    // succeed and be recorded.
    server_.always(Reply::canned(200, "ok"));
    // One byte more than the 8,000,000 libcurl accepts in a string option.
    const Settings oversized = {{"connection/access", "2"},
                                {"connection/proxyName", std::string(8'000'001, 'p')}};
    EXPECT_EQ(runExchange(oversized, endpoint_).send, failure(ERROR_INTERNET_INTERNAL_ERROR));
    EXPECT_TRUE(server_.requests().empty());
}

// A program the host starts while a request is under way must not inherit
// the connection to the device.
TEST_F(HttpErrors, TheConnectionIsNotInherited) {
    // The delayed head keeps the connection open while the descriptors are examined; the scan has
    // to finish within this second.
    server_.enqueue(Reply::canned(200, "ok").stallBeforeHead(milliseconds(1000)));
    auto exchange =
        std::async(std::launch::async, [this] { return runExchange(direct, endpoint_); });
    ASSERT_TRUE(server_.waitForRequests(1, milliseconds(5000)));
    int connections = 0;
    // Keeps only sockets whose peer is the server's port. getpeername fails on files and listening
    // sockets, and an accepted end has the client's port as its peer, so neither is counted.
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        const int fd = std::stoi(entry.path().filename().string());
        sockaddr_in peer{};
        socklen_t size = sizeof peer;
        if (getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &size) != 0 ||
            peer.sin_family != AF_INET || ntohs(peer.sin_port) != endpoint_.port)
            continue;
        ++connections;
        EXPECT_TRUE(fcntl(fd, F_GETFD) & FD_CLOEXEC) << "descriptor " << fd;
    }
    // Without this count the test would pass when the loop matched no descriptor at all.
    EXPECT_EQ(connections, 1);
    EXPECT_EQ(exchange.get().reply, "ok");
}

TEST_F(HttpErrors, RefusedConnectionAnswersCannotConnect) {
    boost::asio::io_context io;
    // Binding to port 0 lets the kernel pick a free port; once the acceptor is closed nothing
    // listens there, and a connection attempt is refused at once.
    boost::asio::ip::tcp::acceptor closed(io, {boost::asio::ip::make_address(host), 0});
    const std::uint16_t port = closed.local_endpoint().port();
    closed.close();
    const Exchange result = runExchange(direct, {host, port});
    // Spelled out as a number, which also pins the encoding: 0x2EFD is 12029, WinINet's
    // cannot-connect error, and 0x80000000 is the bit failure() adds.
    EXPECT_EQ(result.send, hresult(0x80002EFDu));
}

// A name that cannot be resolved, tried in a network namespace of its own
// so that no lookup leaves the machine.
TEST(HttpUnresolvedHost, AnswersNameNotResolved) {
    // The namespace change stays confined to the child. Expectations failing there would not reach
    // this process, so the child reports through its exit status: 0 for the right answer, 1 for
    // another, 77 for no namespace.
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // A network namespace alone takes privileges; with a new user namespace an ordinary user
        // may get one too, where the system allows it.
        if (unshare(CLONE_NEWNET) != 0 && unshare(CLONE_NEWUSER | CLONE_NEWNET) != 0)
            _exit(77);
        const Exchange result =
            runExchange(newSession(direct), "kovrin-unresolvable.invalid", 80, Request{});
        // _exit skips the exit handlers and stream flushing that the child inherited from the test
        // program.
        _exit(result.send == failure(ERROR_INTERNET_NAME_NOT_RESOLVED) ? 0 : 1);
    }
    int status = 0;
    pid_t done = 0;
    // waitpid answers 0 while the child still runs, so this polls up to 200 times at 50 ms, 10 s
    // in all.
    for (int i = 0; i < 200 && (done = waitpid(child, &status, WNOHANG)) == 0; ++i)
        usleep(50 * 1000);
    // The second waitpid reaps the killed child, so that no zombie outlives the test.
    if (done == 0) {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
        FAIL() << "the lookup did not end within 10 s";
    }
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 77)
        GTEST_SKIP() << "no private network namespace can be made here";
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST_F(HttpErrors, RepliesBeyondTheCapAreRefusedWhetherAnnouncedOrNot) {
    const std::uint64_t cap = 8 * 1024 * 1024;
    struct Case {
        Reply reply;
        HRESULT read;
        std::size_t size;
    };
    // The limit is inclusive: exactly 8,388,608 bytes are delivered, one more is refused. The
    // third reply does not announce its length, so the excess shows only as the body arrives.
    const Case cases[] = {
        {Reply::huge(cap), S_OK, cap},
        {Reply::huge(cap + 1), failure(ERROR_INTERNET_INTERNAL_ERROR), 0},
        {Reply::huge(cap + 1, false), failure(ERROR_INTERNET_INTERNAL_ERROR), 0},
    };
    for (const Case& c : cases) {
        server_.enqueue(c.reply);
        const Exchange result = runExchange(direct, endpoint_);
        EXPECT_EQ(result.send, S_OK);
        EXPECT_EQ(result.read, c.read);
        EXPECT_EQ(result.reply.size(), c.size);
    }
}

// The session closes what is still open when it is dropped, and when it
// is asked to open another request or connection over an open one.
TEST_F(HttpErrors, OpenObjectsAreClosedBeforeTheyAreReplacedOrDropped) {
    server_.always(Reply::canned(200, "ok"));
    // Leaves a session whose request has been sent but whose reply is unread, so that it still
    // holds a connection for the steps below to close.
    const auto sent = [this] {
        SmartPtr<IhttpSession> session = newSession(direct);
        EXPECT_EQ(session->connect(DOMString(host), endpoint_.port), S_OK);
        EXPECT_EQ(session->openRequest(DOMString("POST"), DOMString("/"), DOMString("HTTP/1.1")),
                  S_OK);
        EXPECT_EQ(session->sendRequest(DOMString(), DOMString()), S_OK);
        return session;
    };
    sent(); // dropped without closeConnection
    // The counts are cumulative over the server's life: 1 for the dropped session, 2 after the
    // second openRequest, 3 after the second connect.
    EXPECT_TRUE(server_.waitForClientCloses(1, milliseconds(5000)));

    const SmartPtr<IhttpSession> session = sent();
    EXPECT_EQ(session->openRequest(DOMString("POST"), DOMString("/"), DOMString("HTTP/1.1")), S_OK);
    EXPECT_TRUE(server_.waitForClientCloses(2, milliseconds(5000)));
    // Sends the replacement request, so that the following connect again finds an open connection
    // to close.
    EXPECT_EQ(session->sendRequest(DOMString(), DOMString()), S_OK);
    EXPECT_EQ(session->connect(DOMString(host), endpoint_.port), S_OK);
    EXPECT_TRUE(server_.waitForClientCloses(3, milliseconds(5000)));
    // The new connect discarded the old request and none has been opened since, so there is
    // nothing to send.
    EXPECT_EQ(session->sendRequest(DOMString(), DOMString()), S_FALSE);
}

} // namespace
