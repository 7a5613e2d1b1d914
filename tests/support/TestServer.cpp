#include "TestServer.h"

#include <boost/algorithm/string/predicate.hpp>
#include <boost/asio.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/http.hpp>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <list>
#include <mutex>
#include <stdexcept>
#include <thread>

#include <fcntl.h>

namespace kovrin::test {

namespace asio = boost::asio;
namespace http = boost::beast::http;
using tcp = asio::ip::tcp;

std::string RecordedRequest::header(std::string_view name) const {
    for (const auto& [key, value] : headers)
        if (boost::iequals(key, name))
            return value;
    return {};
}

// Shared by the public methods, on the caller's threads, and the handlers, on the server's. The
// mutex guards the queue, script, records, keep and both counters; bodyLimit is atomic and read
// without it.
struct TestServer::State {
    // Destroying the context destroys the handlers still queued, and with
    // them the connections they hold: that is how stop() closes them.
    std::optional<asio::io_context> io{std::in_place};
    // Keeps run() from returning while nothing is queued yet: the threads start in the
    // constructor, before start() posts an accept.
    std::optional<asio::executor_work_guard<asio::io_context::executor_type>> work{
        io->get_executor()};
    std::vector<std::thread> threads;
    // Lists, because the accept handlers hold a reference to their acceptor and a pointer to their
    // TLS context, and adding an endpoint must not move the earlier ones.
    std::list<tcp::acceptor> acceptors;
    std::list<asio::ssl::context> tlsContexts;

    mutable std::mutex mutex;
    mutable std::condition_variable changed;
    std::deque<Reply> queue;
    Script script = [](const RecordedRequest&) { return Reply::canned(200); };
    std::vector<RecordedRequest> records;
    std::size_t clientCloses = 0;
    std::size_t connections = 0;
    std::atomic<std::uint64_t> bodyLimit{std::numeric_limits<std::uint64_t>::max()};
    bool keep = true;

    // Files a request and picks its reply: the oldest queued one, else what the script returns.
    // With keep off the request is not added to records, so waitForRequests() makes no progress.
    Reply record(RecordedRequest request) {
        std::unique_lock lock(mutex);
        if (keep)
            records.push_back(request);
        changed.notify_all();
        if (!queue.empty()) {
            Reply reply = std::move(queue.front());
            queue.pop_front();
            return reply;
        }
        // The script is copied and run without the lock, so other threads can record or wait
        // meanwhile, and the script may itself call methods that lock, such as enqueue() or
        // requests().
        const Script current = script;
        lock.unlock();
        return current(request);
    }

    void count(std::size_t State::*counter) {
        const std::lock_guard lock(mutex);
        ++(this->*counter);
        changed.notify_all();
    }

    // Returns what the predicate says at the end, so false means it still failed at the timeout.
    // It runs with the mutex held and must not lock it again.
    template <class Predicate> bool waitFor(Duration timeout, Predicate ready) const {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, timeout, ready);
    }
};

namespace {

constexpr std::size_t bodyChunk = 64 * 1024;

// One accepted connection: reads requests, records them, sends the
// scripted replies. Stream is a TCP socket or a TLS stream over one.
template <class Stream> class Session : public std::enable_shared_from_this<Session<Stream>> {
public:
    Session(TestServer::State* state, Stream stream, Endpoint local)
        : state_(state), stream_(std::move(stream)), timer_(stream_.get_executor()),
          local_(std::move(local)) {}

    // The session must be owned by a shared_ptr: the pending handler holds a reference, and once
    // none is pending the session and its socket go. A failed handshake ends it that way and is
    // not counted as a client close.
    void run() {
        if constexpr (std::is_same_v<Stream, tcp::socket>) {
            readRequest();
        } else {
            stream_.async_handshake(asio::ssl::stream_base::server,
                                    [self = this->shared_from_this()](auto error) {
                                        if (!error)
                                            self->readRequest();
                                    });
        }
    }

private:
    void readRequest() {
        newParser();
        // raw_ starts afresh for each request, but pending_ is kept, since a client may have sent
        // its next request right behind the last one.
        raw_.clear();
        parsePending();
    }

    // A Beast parser serves one message only. eager lets one put() go on from the head into the
    // body. The limit is read here, so a change applies from the next fresh parser.
    void newParser() {
        parser_.emplace();
        parser_->eager(true);
        parser_->body_limit(state_->bodyLimit.load());
    }

    // Feeds bytes that arrived after the last request before reading more.
    void parsePending() {
        while (!pending_.empty() && !parser_->is_done()) {
            // Until its head is whole, a request is parsed again from its
            // first byte with a fresh parser: the parser can fail on a
            // valid field when it is fed a head in pieces (as proxies send
            // it), and bytes that are no request fail at once.
            if (!parser_->is_header_done())
                newParser();
            boost::beast::error_code error;
            const std::size_t used = parser_->put(asio::buffer(pending_), error);
            if (error == http::error::need_more)
                break;
            // A request over the limit or malformed ends the connection with no reply and no
            // record.
            if (error == http::error::body_limit)
                return resetNow();
            if (error)
                return closeNow();
            raw_.append(pending_, 0, used);
            pending_.erase(0, used);
            // Nothing consumed means nothing more can be parsed without new data; going on would
            // loop forever.
            if (used == 0)
                break;
        }
        if (parser_->is_done())
            return answer();
        stream_.async_read_some(asio::buffer(buffer_),
                                [self = this->shared_from_this()](auto error, std::size_t n) {
                                    if (error) {
                                        self->state_->count(&TestServer::State::clientCloses);
                                        return;
                                    }
                                    self->pending_.append(self->buffer_.data(), n);
                                    self->parsePending();
                                });
    }

    void answer() {
        const auto& message = parser_->get();
        RecordedRequest request;
        request.raw = raw_;
        request.method = std::string(message.method_string());
        request.target = std::string(message.target());
        request.version = message.version() == 10 ? "HTTP/1.0" : "HTTP/1.1";
        for (const auto& field : message)
            request.headers.emplace_back(std::string(field.name_string()),
                                         std::string(field.value()));
        request.body = message.body();
        request.local = local_;
        reply_ = state_->record(std::move(request));
        sent_ = 0;
        cutDone_ = false;
        // These continuations capture this alone; write() and wait() add the shared reference that
        // keeps the session alive until they run.
        wait(reply_.before(), [this] { writeHead(); });
    }

    void writeHead(std::size_t from = 0) {
        const Duration drip = reply_.headDripInterval();
        if (drip.count() == 0)
            return write(reply_.head(), [this] { sendBody(); });
        if (from == reply_.head().size())
            return sendBody();
        chunk_ = reply_.head().substr(from, 1);
        write(chunk_, [this, drip, from] { wait(drip, [this, from] { writeHead(from + 1); }); });
    }

    // Sends one piece and is called again once it is written, until the cut or the end. With 10
    // bytes, a cut at 4 and a stall, it sends 4, waits, then sends 6; with a 2-byte body the same
    // cut comes after byte 2.
    void sendBody() {
        const std::uint64_t size = reply_.bodySize();
        if (!cutDone_ && sent_ == std::min(reply_.cutAt(), size) &&
            reply_.cut() != Reply::Cut::none) {
            // Set before the stall: sendBody() comes back with the same sent_ and would otherwise
            // stall again without end.
            cutDone_ = true;
            switch (reply_.cut()) {
            case Reply::Cut::stall:
                return wait(reply_.cutStall(), [this] { sendBody(); });
            case Reply::Cut::close:
                return closeNow();
            case Reply::Cut::reset:
                return resetNow();
            case Reply::Cut::none:
                break;
            }
        }
        if (sent_ == size) {
            if (reply_.closesAfter())
                return closeNow();
            return readRequest();
        }
        // Ends the piece exactly at the cut. Without a drip or a cut inside it, a body of 150000
        // bytes goes out as 65536, 65536 and 18928.
        const std::uint64_t limit = cutDone_ ? size : std::min(reply_.cutAt(), size);
        const bool dripping = reply_.dripInterval().count() > 0;
        const std::size_t n =
            dripping ? 1
                     : static_cast<std::size_t>(std::min<std::uint64_t>(bodyChunk, limit - sent_));
        // A member, because async_write only refers to the bytes and needs them until its handler
        // runs.
        chunk_ = reply_.bodyBytes(sent_, n);
        sent_ += n;
        write(chunk_, [this, dripping] {
            if (dripping)
                return wait(reply_.dripInterval(), [this] { sendBody(); });
            sendBody();
        });
    }

    // Runs next once all bytes are written, or directly when there are none. A failed write drops
    // the connection and counts as a client close, like a failed read.
    template <class Next> void write(const std::string& bytes, Next next) {
        if (bytes.empty())
            return next();
        asio::async_write(stream_, asio::buffer(bytes),
                          [self = this->shared_from_this(), next](auto error, std::size_t) {
                              if (error) {
                                  self->state_->count(&TestServer::State::clientCloses);
                                  return;
                              }
                              next();
                          });
    }

    template <class Next> void wait(Duration d, Next next) {
        if (d.count() == 0)
            return next();
        timer_.expires_after(d);
        timer_.async_wait([self = this->shared_from_this(), next](auto error) {
            if (!error)
                next();
        });
    }

    // Acts on the TCP socket even under a TLS stream, so a TLS client sees the connection end
    // without a close_notify. No handler is pending afterwards, so the session is destroyed.
    void closeNow() {
        boost::system::error_code ignored;
        stream_.lowest_layer().shutdown(tcp::socket::shutdown_both, ignored);
        stream_.lowest_layer().close(ignored);
    }

    void resetNow() {
        boost::system::error_code ignored;
        // A linger time of zero makes close() drop unsent data and send a TCP reset instead of an
        // orderly end.
        stream_.lowest_layer().set_option(asio::socket_base::linger(true, 0), ignored);
        stream_.lowest_layer().close(ignored);
    }

    TestServer::State* state_;
    Stream stream_;
    asio::steady_timer timer_;
    Endpoint local_;
    std::array<char, 16 * 1024> buffer_{};
    std::string pending_;
    std::string raw_;
    std::optional<http::request_parser<http::string_body>> parser_;
    Reply reply_;
    std::uint64_t sent_ = 0;
    bool cutDone_ = false;
    std::string chunk_;
};

void accept(TestServer::State* state, tcp::acceptor& acceptor, Endpoint local,
            asio::ssl::context* tls) {
    acceptor.async_accept([state, &acceptor, local, tls](auto error, tcp::socket socket) {
        if (error)
            return;
        state->count(&TestServer::State::connections);
        if (tls) {
            using TlsStream = asio::ssl::stream<tcp::socket>;
            std::make_shared<Session<TlsStream>>(state, TlsStream(std::move(socket), *tls), local)
                ->run();
        } else {
            std::make_shared<Session<tcp::socket>>(state, std::move(socket), local)->run();
        }
        accept(state, acceptor, local, tls);
    });
}

} // namespace

TestServer::TestServer(unsigned threads) : state_(std::make_unique<State>()) {
    for (unsigned i = 0; i < std::max(threads, 1u); ++i)
        state_->threads.emplace_back([state = state_.get()] { state->io->run(); });
}

TestServer::~TestServer() {
    stop();
}

std::vector<Endpoint> TestServer::start(const std::vector<Listen>& endpoints) {
    std::vector<Endpoint> bound;
    for (const Listen& listen : endpoints) {
        const tcp::endpoint where(asio::ip::make_address(listen.endpoint.address),
                                  listen.endpoint.port);
        tcp::acceptor& acceptor = state_->acceptors.emplace_back(*state_->io);
        try {
            acceptor.open(where.protocol());
            // Not handed to the programs a test starts (wine's, whose
            // service processes outlive the run and would keep the
            // endpoint bound for the next test).
            ::fcntl(acceptor.native_handle(), F_SETFD, FD_CLOEXEC);
            acceptor.set_option(tcp::acceptor::reuse_address(true));
            acceptor.bind(where);
            acceptor.listen();
        } catch (const std::exception& e) {
            // Among a thousand endpoints, the one that failed.
            throw std::runtime_error(listen.endpoint.address + ":" +
                                     std::to_string(listen.endpoint.port) + ": " + e.what());
        }
        asio::ssl::context* tls = nullptr;
        if (listen.tls) {
            tls = &state_->tlsContexts.emplace_back(asio::ssl::context::tls_server);
            tls->use_certificate_chain_file(listen.tls->certificateFile);
            tls->use_private_key_file(listen.tls->keyFile, asio::ssl::context::pem);
        }
        Endpoint local{listen.endpoint.address, acceptor.local_endpoint().port()};
        bound.push_back(local);
        asio::post(*state_->io, [state = state_.get(), &acceptor, local, tls] {
            accept(state, acceptor, local, tls);
        });
    }
    return bound;
}

Endpoint TestServer::start(const std::string& address, std::uint16_t port) {
    return start({Listen{Endpoint{address, port}, std::nullopt}}).front();
}

// The order matters. io->stop() makes run() return without the handlers still queued, so a long
// stall delays nothing. Only after the join may the acceptors and the io_context go, the acceptors
// first because they use it. Records and counters stay readable. A script must not call this, as
// it would join its own thread.
void TestServer::stop() {
    if (!state_->io)
        return;
    state_->work.reset();
    state_->io->stop();
    for (std::thread& thread : state_->threads)
        thread.join();
    state_->acceptors.clear();
    state_->io.reset();
    state_->tlsContexts.clear();
}

void TestServer::enqueue(Reply reply) {
    const std::lock_guard lock(state_->mutex);
    state_->queue.push_back(std::move(reply));
}

void TestServer::resetRequestsOver(std::uint64_t bodyBytes) {
    state_->bodyLimit = bodyBytes;
}

void TestServer::keepRequests(bool keep) {
    const std::lock_guard lock(state_->mutex);
    state_->keep = keep;
}

void TestServer::setScript(Script script) {
    const std::lock_guard lock(state_->mutex);
    state_->script = std::move(script);
}

void TestServer::always(Reply reply) {
    setScript([reply](const RecordedRequest&) { return reply; });
}

std::vector<RecordedRequest> TestServer::requests() const {
    const std::lock_guard lock(state_->mutex);
    return state_->records;
}

bool TestServer::waitForRequests(std::size_t count, Duration timeout) const {
    return state_->waitFor(timeout, [&] { return state_->records.size() >= count; });
}

std::size_t TestServer::clientCloses() const {
    const std::lock_guard lock(state_->mutex);
    return state_->clientCloses;
}

bool TestServer::waitForClientCloses(std::size_t count, Duration timeout) const {
    return state_->waitFor(timeout, [&] { return state_->clientCloses >= count; });
}

std::size_t TestServer::connections() const {
    const std::lock_guard lock(state_->mutex);
    return state_->connections;
}

} // namespace kovrin::test
