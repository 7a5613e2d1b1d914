#pragma once
// A scriptable HTTP server on loopback for the tests: it listens on any
// number of endpoints, plain or TLS, records every request exactly as it
// arrived, and answers each by script (a queue of replies first, then a
// function of the request). All waits are bounded; stop() ends stalls and
// open connections at once.

#include "Reply.h"
#include "TestCertificates.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kovrin::test {

struct Endpoint {
    std::string address;
    std::uint16_t port = 0;
};

struct Listen {
    Endpoint endpoint; // port 0: any free port
    std::optional<TlsFiles> tls;
};

struct RecordedRequest {
    std::string raw; // the bytes as received: head and body
    std::string method;
    std::string target;
    std::string version; // "HTTP/1.1"
    Headers headers;     // in order, as received
    std::string body;
    Endpoint local; // the endpoint that received it

    // The first header of that name (any case), "" when there is none.
    std::string header(std::string_view name) const;
};

using Script = std::function<Reply(const RecordedRequest&)>;

class TestServer {
public:
    // threads: how many threads serve all endpoints.
    explicit TestServer(unsigned threads = 1);
    ~TestServer();
    TestServer(const TestServer&) = delete;
    TestServer& operator=(const TestServer&) = delete;

    // Listens on each endpoint and answers the bound endpoints, in order
    // (a port of 0 replaced by the one given). Throws when one cannot be
    // bound. Call once, before any request.
    std::vector<Endpoint> start(const std::vector<Listen>& endpoints);
    // Shorthand: one plain endpoint.
    Endpoint start(const std::string& address, std::uint16_t port = 0);
    // Ends every connection, stall and thread; safe to call twice.
    void stop();

    // Replies used in turn, before the script.
    void enqueue(Reply reply);
    // Answers requests once the queue is empty; the default answers 200
    // with an empty body.
    void setScript(Script script);
    void always(Reply reply);
    // Requests whose body is longer are not read to their end: the
    // connection is reset, as a device with a small buffer does.
    void resetRequestsOver(std::uint64_t bodyBytes);

    // Off: requests are answered but not kept, for a server that runs for
    // long (requests() then stays empty). On by default.
    void keepRequests(bool keep);

    std::vector<RecordedRequest> requests() const;
    // True once count requests were recorded, false after the timeout.
    bool waitForRequests(std::size_t count, Duration timeout) const;
    // Connections that the client closed or aborted (a read met the end).
    std::size_t clientCloses() const;
    bool waitForClientCloses(std::size_t count, Duration timeout) const;
    // Connections accepted so far (TLS: before the handshake).
    std::size_t connections() const;

    struct State;

private:
    std::unique_ptr<State> state_;
};

} // namespace kovrin::test
