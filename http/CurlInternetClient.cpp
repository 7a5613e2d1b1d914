// The internet client over libcurl. Each request gets its own easy and
// multi handle, so no connection or TLS session carries over between
// requests with other switches. The transfer runs on the multi interface
// so that the time-outs can bound each wait for progress, which libcurl has
// no timer for.

#include "http/CertificateCheck.h"
#include "http/ContentLengthFields.h"
#include "http/InternetClient.h"
#include "http/ProxyBypass.h"
#include "http/RequestHeaderLines.h"
#include "http/RequestLimits.h"

#include <curl/curl.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstring>
#include <mutex>
#include <optional>
#include <vector>

#include <sys/socket.h>
#include <unistd.h>

namespace CMHTTP_TolvicNet {

namespace {

using Clock = std::chrono::steady_clock;
using Milliseconds = std::chrono::milliseconds;

// Body bytes buffered ahead of Read before the transfer pauses.
constexpr std::size_t readAhead = 64 * 1024;

// Every session constructor calls this; the flag lets one thread run the global set-up while
// others wait. When the lambda throws, call_once leaves the flag unset, so the next session tries
// again.
void initialiseCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] {
        if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK)
            throw CInternetException(ERROR_INTERNET_INTERNAL_ERROR);
    });
}

// Where a transfer that libcurl ended with code failed, when the code
// tells; none when the transfer's own state must.
CallStep stepOf(CURLcode code) {
    switch (code) {
    case CURLE_COULDNT_CONNECT:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_PEER_FAILED_VERIFICATION:
        return CallStep::connect;
    case CURLE_SEND_ERROR:
        return CallStep::send;
    case CURLE_RECV_ERROR:
    case CURLE_PARTIAL_FILE:
    case CURLE_GOT_NOTHING:
    case CURLE_WEIRD_SERVER_REPLY:
        return CallStep::receive;
    default:
        return CallStep::none;
    }
}

std::string milliseconds(std::uint32_t count) {
    return std::to_string(count) + " ms";
}

// verifyResult matters for verification failures only. The switch runs on int because 51 has no
// enumerator in newer libcurl headers and could not be a case label of the enum.
std::uint32_t errorNumberOf(CURLcode code, long verifyResult) {
    switch (static_cast<int>(code)) {
    case CURLE_COULDNT_CONNECT:
        return ERROR_INTERNET_CANNOT_CONNECT;
    case CURLE_OPERATION_TIMEDOUT:
        return ERROR_INTERNET_TIMEOUT;
    case CURLE_COULDNT_RESOLVE_HOST:
        return ERROR_INTERNET_NAME_NOT_RESOLVED;
    case CURLE_PARTIAL_FILE:
        return ERROR_INTERNET_CONNECTION_ABORTED;
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
        return ERROR_INTERNET_CONNECTION_RESET;
    case CURLE_GOT_NOTHING:
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_WEIRD_SERVER_REPLY:
        return ERROR_HTTP_INVALID_SERVER_RESPONSE;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
        return ERROR_INTERNET_SECURITY_CHANNEL_ERROR;
    case CURLE_PEER_FAILED_VERIFICATION:
    case 51: // what older libcurl builds answer for a wrong name
        return certificateErrorNumber(verifyResult);
    default:
        return ERROR_INTERNET_INTERNAL_ERROR;
    }
}

} // namespace

// Shared, read-only, by the session and every connection made from it, so these settings outlive
// the CInternetSession object while a connection or request still needs them.
struct CInternetSession::State {
    std::string agent;
    std::uint32_t access;
    std::string proxy;
    std::string bypass;
};

struct CHttpConnection::State {
    std::shared_ptr<const CInternetSession::State> session;
    std::string server;
    std::uint16_t port;
};

struct CHttpFile::State {
    std::shared_ptr<const CHttpConnection::State> connection;
    std::string verb;
    std::string objectPath;
    std::string version;
    std::uint32_t flags;
    std::uint32_t securityFlags = 0;
    std::uint32_t connectTimeout = defaultConnectTimeout;
    std::uint32_t sendTimeout = defaultTransferTimeout;
    std::uint32_t receiveTimeout = defaultTransferTimeout;

    CURL* easy = nullptr;
    CURLM* multi = nullptr;
    curl_slist* headerList = nullptr;
    std::string body; // libcurl reads the body from here while sending
    CertificateCheck certificateCheck;

    // The sockets libcurl has open for the transfer, to tell when the TCP
    // connection stands (libcurl says so only once TLS stands too).
    std::vector<curl_socket_t> sockets;
    std::string received;
    std::size_t readPosition = 0;
    bool paused = false;
    int status = 0;
    ContentLengthFields contentLengths;
    // Set when the head gave two different lengths: the transfer is
    // aborted, and the reply is an invalid one.
    bool framingConflict = false;
    std::string statusText;
    // errno of a socket that could not be opened: descriptors run out.
    int socketError = 0;
    bool headersDone = false;
    bool connected = false;
    curl_off_t uploaded = 0;
    curl_off_t downloaded = 0;
    // Empty while the transfer runs; once set, pump drives the handles no further.
    std::optional<CURLcode> result;
    Clock::time_point started;
    Clock::time_point lastActivity;

    // Runs before the members are destroyed, which matters because closing the handles can still
    // call onCloseSocket, and that uses sockets.
    ~State() { close(); }

    // The union of what the option and the request flags allow: option value 0x100 with the date
    // flag 0x2000 in flags gives 0x2100.
    std::uint32_t effectiveSecurityFlags() const {
        std::uint32_t allowed = securityFlags;
        if (flags & INTERNET_FLAG_IGNORE_CERT_DATE_INVALID)
            allowed |= SECURITY_FLAG_IGNORE_CERT_DATE_INVALID;
        if (flags & INTERNET_FLAG_IGNORE_CERT_CN_INVALID)
            allowed |= SECURITY_FLAG_IGNORE_CERT_CN_INVALID;
        return allowed;
    }

    // Cannot wrap below zero: Read moves readPosition forward by at most this amount, and onBody
    // sets it to 0 when it erases the used front.
    std::size_t buffered() const { return received.size() - readPosition; }

    // The order is libcurl's: the easy handle leaves the multi handle before either is cleaned up,
    // and the header list, which libcurl does not copy, is freed after its user. The null pointers
    // make a second call do nothing and tell Read and QueryContentLength that no transfer exists.
    // Each test stands alone because start can fail with just one handle made.
    void close() {
        if (multi && easy)
            curl_multi_remove_handle(multi, easy);
        if (easy)
            curl_easy_cleanup(easy);
        if (multi)
            curl_multi_cleanup(multi);
        curl_slist_free_all(headerList);
        easy = nullptr;
        multi = nullptr;
        headerList = nullptr;
    }

    // An option libcurl refuses fails the request: it must never run
    // without its time-out, proxy or certificate rule.
    template <class Value> void set(CURLoption option, Value value) const {
        if (curl_easy_setopt(easy, option, value) != CURLE_OK)
            fail(ERROR_INTERNET_INTERNAL_ERROR);
    }
    void start(const std::string& headers);
    void appendHeaders(const std::string& headers);
    void applyProxy();
    void applyTls();
    // The time-out of the wait under way: none while the TCP connection is
    // being made (libcurl's connect time-out bounds that), the receive
    // time-out through the TLS handshake, then the send time-out until the
    // body is sent and the receive time-out after it.
    std::optional<std::uint32_t> waitLimit() const {
        if (!connected) {
            const bool tcpConnected =
                std::any_of(sockets.begin(), sockets.end(), [](curl_socket_t socket) {
                    sockaddr_storage peer{};
                    socklen_t size = sizeof peer;
                    return getpeername(socket, reinterpret_cast<sockaddr*>(&peer), &size) == 0;
                });
            return tcpConnected ? std::optional(receiveTimeout) : std::nullopt;
        }
        return uploaded < static_cast<curl_off_t>(body.size()) ? sendTimeout : receiveTimeout;
    }
    // Runs the transfer until ready() holds or the transfer ended.
    template <class Ready> void pump(Ready ready);
    [[noreturn]] void fail(std::uint32_t error, std::string detail = {}) const {
        throw CInternetException(error, stepNow(), std::move(detail));
    }
    [[noreturn]] void failWith(CURLcode code) const {
        std::string detail;
        if (socketError != 0)
            detail = std::string(": ") + std::strerror(socketError);
        else if (code == CURLE_OPERATION_TIMEDOUT)
            detail = " after " + milliseconds(connectTimeout);
        const CallStep step = stepOf(code);
        throw CInternetException(errorNumber(code), step == CallStep::none ? stepNow() : step,
                                 std::move(detail));
    }
    // The step under way: the head or body has begun, or the connection,
    // or the request is being sent.
    CallStep stepNow() const {
        if (status != 0 || downloaded > 0)
            return CallStep::receive;
        if (!connected)
            return CallStep::connect;
        return uploaded < static_cast<curl_off_t>(body.size()) ? CallStep::send : CallStep::receive;
    }
    // A verification failure that the check did not reject is the host
    // name's: libcurl checks it after the chain.
    std::uint32_t errorNumber(CURLcode code) const {
        if (framingConflict)
            return ERROR_HTTP_INVALID_SERVER_RESPONSE;
        return errorNumberOf(code, certificateCheck.firstRejected);
    }
};

namespace {

// The callbacks run inside libcurl's C frames: none of them lets an
// exception out.

std::size_t onHeader(char* data, std::size_t size, std::size_t count, void* user) noexcept {
    auto& state = *static_cast<CHttpFile::State*>(user);
    const std::size_t n = size * count;
    state.lastActivity = Clock::now();
    const std::string_view line(data, n);
    if (line.substr(0, 5) == "HTTP/") {
        // A 1xx status line is followed by another head: only the final
        // head's end counts.
        state.status = 0;
        state.contentLengths.clear();
        state.statusText.clear();
        const std::size_t blank = line.find(' ');
        if (blank != std::string_view::npos) {
            const char* end = line.data() + line.size();
            const char* after = std::from_chars(line.data() + blank + 1, end, state.status).ptr;
            std::string_view reason(after, static_cast<std::size_t>(end - after));
            while (!reason.empty() && (reason.back() == '\n' || reason.back() == '\r'))
                reason.remove_suffix(1);
            if (!reason.empty() && reason.front() == ' ')
                reason.remove_prefix(1);
            try {
                state.statusText.assign(reason.substr(0, 200));
            } catch (...) {
                state.statusText.clear();
            }
        }
    } else if ((line == "\r\n" || line == "\n") && state.status >= 200) {
        state.headersDone = true;
    } else if (!state.contentLengths.read(line)) {
        state.framingConflict = true;
        return 0; // the transfer ends with a write error
    }
    return n;
}

std::size_t onBody(char* data, std::size_t size, std::size_t count, void* user) noexcept {
    auto& state = *static_cast<CHttpFile::State*>(user);
    const std::size_t n = size * count;
    state.lastActivity = Clock::now();
    // After a pause libcurl keeps the refused block and offers it again later, so nothing is lost.
    // The test comes before the append, so the buffer can pass readAhead by one block: with 65535
    // bytes unread, a block of 16384 is still taken.
    if (state.buffered() >= readAhead) {
        state.paused = true;
        return CURL_WRITEFUNC_PAUSE;
    }
    try {
        // The used front is erased only once it exceeds readAhead, so the unread rest is not moved
        // for every block. With 75000 bytes held and 70000 read, 5000 move to the front.
        if (state.readPosition > readAhead) {
            state.received.erase(0, state.readPosition);
            state.readPosition = 0;
        }
        state.received.append(data, n);
    } catch (...) {
        return 0; // the transfer ends with a write error
    }
    return n;
}

// libcurl also calls this when nothing has moved, so only a changed count is activity; otherwise
// the quiet time-outs would not expire. It is also where upload progress is seen, since the body
// is sent from memory without a read callback, and waitLimit relies on uploaded to tell sending
// from waiting. A return other than 0 would abort the transfer.
int onProgress(void* user, curl_off_t, curl_off_t downloaded, curl_off_t,
               curl_off_t uploaded) noexcept {
    auto& state = *static_cast<CHttpFile::State*>(user);
    if (downloaded != state.downloaded || uploaded != state.uploaded) {
        state.downloaded = downloaded;
        state.uploaded = uploaded;
        state.lastActivity = Clock::now();
    }
    return 0;
}

// libcurl calls this when the connection is ready, TLS included, just before it sends the request.
// From here waitLimit goes by the body's progress, and the first such wait starts afresh.
int onConnected(void* user, char*, char*, int, int) noexcept {
    auto& state = *static_cast<CHttpFile::State*>(user);
    state.connected = true;
    state.lastActivity = Clock::now();
    return CURL_PREREQFUNC_OK;
}

curl_socket_t onOpenSocket(void* user, curlsocktype, curl_sockaddr* address) noexcept {
    auto& state = *static_cast<CHttpFile::State*>(user);
    // Close-on-exec, so that a program the host starts while a request is
    // under way does not keep the device's connection open.
    const curl_socket_t opened =
        socket(address->family, address->socktype | SOCK_CLOEXEC, address->protocol);
    if (opened == CURL_SOCKET_BAD) {
        state.socketError = errno;
        return opened;
    }
    try {
        state.sockets.push_back(opened);
    } catch (...) {
        close(opened);
        return CURL_SOCKET_BAD;
    }
    return opened;
}

// With this callback installed libcurl leaves the closing to it. The entry goes first, so that
// waitLimit does not query a descriptor number that now belongs to something else.
int onCloseSocket(void* user, curl_socket_t socket) noexcept {
    auto& sockets = static_cast<CHttpFile::State*>(user)->sockets;
    sockets.erase(std::remove(sockets.begin(), sockets.end(), socket), sockets.end());
    return close(socket);
}

// libcurl calls this for a TLS context before the handshake, in time for the check to take part in
// verifying the peer's chain.
CURLcode onTlsContext(CURL*, void* sslContext, void* user) noexcept {
    installCertificateCheck(sslContext, static_cast<CertificateCheck*>(user));
    return CURLE_OK;
}

} // namespace

// Needs body in place already, as its size goes into the header lines.
void CHttpFile::State::appendHeaders(const std::string& headers) {
    for (const std::string& line :
         requestHeaderLines(connection->session->agent, headers, body.size())) {
        // curl_slist_append copies the line. On failure it returns null and leaves the old list as
        // it was, so headerList is replaced only on success and close can still free it.
        curl_slist* longer = curl_slist_append(headerList, line.c_str());
        if (!longer)
            fail(ERROR_INTERNET_INTERNAL_ERROR);
        headerList = longer;
    }
}

void CHttpFile::State::applyProxy() {
    const CInternetSession::State& session = *connection->session;
    switch (session.access) {
    case INTERNET_OPEN_TYPE_DIRECT:
        set(CURLOPT_PROXY, "");
        break;
    case INTERNET_OPEN_TYPE_PROXY:
        if (bypassesProxy(session.bypass, connection->server)) {
            set(CURLOPT_PROXY, "");
        } else {
            set(CURLOPT_PROXY, session.proxy.c_str());
            set(CURLOPT_NOPROXY, "");
        }
        break;
    default: // the system's settings: libcurl reads http_proxy and the like
        break;
    }
}

void CHttpFile::State::applyTls() {
    const std::uint32_t allowed = effectiveSecurityFlags();
    certificateCheck.allowed = allowed;
    // The peer is always verified; the check passes over only what the
    // switches allow. A resumed TLS session would skip the check.
    set(CURLOPT_SSL_VERIFYPEER, 1L);
    set(CURLOPT_SSL_VERIFYHOST, (allowed & SECURITY_FLAG_IGNORE_CERT_CN_INVALID) ? 0L : 2L);
    set(CURLOPT_SSL_SESSIONID_CACHE, 0L);
    set(CURLOPT_SSL_CTX_FUNCTION, onTlsContext);
    set(CURLOPT_SSL_CTX_DATA, &certificateCheck);
    const TrustStore trust = trustStoreFromEnvironment();
    if (!trust.file.empty() || !trust.directory.empty()) {
        set(CURLOPT_CAINFO, trust.file.empty() ? nullptr : trust.file.c_str());
        set(CURLOPT_CAPATH, trust.directory.empty() ? nullptr : trust.directory.c_str());
    }
}

void CHttpFile::State::start(const std::string& headers) {
    close();
    errno = 0;
    easy = curl_easy_init();
    multi = curl_multi_init();
    if (!easy || !multi)
        fail(ERROR_INTERNET_INTERNAL_ERROR,
             std::string(": cannot start a transfer") +
                 (errno ? std::string(": ") + std::strerror(errno) : std::string()));
    const bool secure = flags & INTERNET_FLAG_SECURE;
    const std::string& server = connection->server;
    const std::string host = server.find(':') != std::string::npos ? "[" + server + "]" : server;
    const std::string url = std::string(secure ? "https://" : "http://") + host + ":" +
                            std::to_string(connection->port) +
                            (objectPath.empty() ? std::string("/") : objectPath);
    appendHeaders(headers);

    set(CURLOPT_URL, url.c_str());
    set(CURLOPT_PATH_AS_IS, 1L);
    set(CURLOPT_PROTOCOLS_STR, "http,https");
    set(CURLOPT_HTTP_VERSION,
        version == "HTTP/1.0" ? CURL_HTTP_VERSION_1_0 : CURL_HTTP_VERSION_1_1);
    set(CURLOPT_CUSTOMREQUEST, verb.c_str());
    set(CURLOPT_POST, 1L);
    set(CURLOPT_POSTFIELDS, body.data());
    set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    set(CURLOPT_HTTPHEADER, headerList);
    set(CURLOPT_FOLLOWLOCATION, 0L);
    set(CURLOPT_NOSIGNAL, 1L);
    set(CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
    set(CURLOPT_CONNECTTIMEOUT_MS,
        unlimited(connectTimeout) ? 0x7FFFFFFFL : static_cast<long>(connectTimeout));
    set(CURLOPT_HEADERFUNCTION, onHeader);
    set(CURLOPT_HEADERDATA, this);
    set(CURLOPT_WRITEFUNCTION, onBody);
    set(CURLOPT_WRITEDATA, this);
    set(CURLOPT_NOPROGRESS, 0L);
    set(CURLOPT_XFERINFOFUNCTION, onProgress);
    set(CURLOPT_XFERINFODATA, this);
    set(CURLOPT_PREREQFUNCTION, onConnected);
    set(CURLOPT_PREREQDATA, this);
    set(CURLOPT_OPENSOCKETFUNCTION, onOpenSocket);
    set(CURLOPT_OPENSOCKETDATA, this);
    set(CURLOPT_CLOSESOCKETFUNCTION, onCloseSocket);
    set(CURLOPT_CLOSESOCKETDATA, this);
    applyProxy();
    if (secure)
        applyTls();
    if (curl_multi_add_handle(multi, easy) != CURLM_OK)
        fail(ERROR_INTERNET_INTERNAL_ERROR);
    started = lastActivity = Clock::now();
}

template <class Ready> void CHttpFile::State::pump(Ready ready) {
    std::uint32_t largest = 0;
    for (const std::uint32_t timeout : {connectTimeout, sendTimeout, receiveTimeout})
        if (!unlimited(timeout))
            largest = std::max(largest, timeout);
    // Each limit with what the report says when it is the one that ran out.
    struct Limit {
        Clock::time_point at;
        std::string reason;
    };
    std::optional<Limit> whole;
    if (largest != 0) {
        const std::uint64_t length = std::uint64_t(largest) * wholeRequestFactor;
        whole = Limit{started + Milliseconds(length),
                      " after the whole request's " + std::to_string(length) + " ms"};
    }
    if (const CallReport* report = watchingReport();
        report && report->deadline && (!whole || *report->deadline < whole->at))
        whole =
            Limit{*report->deadline, " at the query's deadline of " +
                                         std::to_string(report->deadlineLength.count()) + " ms"};
    // Waiting starts now: time the caller spent between calls is not the
    // peer's silence.
    lastActivity = Clock::now();
    for (;;) {
        if (paused && buffered() < readAhead) {
            paused = false;
            curl_easy_pause(easy, CURLPAUSE_CONT);
        }
        if (ready() || result)
            break;
        int running = 0;
        if (curl_multi_perform(multi, &running) != CURLM_OK)
            fail(ERROR_INTERNET_INTERNAL_ERROR);
        int left = 0;
        while (const CURLMsg* message = curl_multi_info_read(multi, &left))
            if (message->msg == CURLMSG_DONE)
                result = message->data.result;
        if (ready() || result)
            break;
        const Clock::time_point now = Clock::now();
        std::optional<Clock::time_point> deadline = whole ? std::optional(whole->at) : std::nullopt;
        bool quietFirst = false;
        const std::optional<std::uint32_t> limit = waitLimit();
        if (limit && !unlimited(*limit)) {
            const Clock::time_point quiet = lastActivity + Milliseconds(*limit);
            quietFirst = !deadline || quiet < *deadline;
            deadline = quietFirst ? quiet : *deadline;
        }
        if (deadline && now >= *deadline)
            fail(ERROR_INTERNET_TIMEOUT,
                 quietFirst ? " after " + milliseconds(*limit) : whole->reason);
        Milliseconds wait(1000);
        if (deadline)
            wait = std::min(wait, std::chrono::ceil<Milliseconds>(*deadline - now));
        if (curl_multi_poll(multi, nullptr, 0, static_cast<int>(wait.count()), nullptr) != CURLM_OK)
            fail(ERROR_INTERNET_INTERNAL_ERROR);
    }
}

CInternetSession::CInternetSession(const std::string& agent, std::uint32_t, std::uint32_t access,
                                   const std::string& proxy, const std::string& bypass,
                                   std::uint32_t)
    : state_(std::make_shared<State>(State{agent, access, proxy, bypass})) {
    initialiseCurlOnce();
    // An empty proxy text would reach CURLOPT_PROXY in applyProxy and mean "no proxy", so it is
    // refused here instead.
    if (access == INTERNET_OPEN_TYPE_PROXY && proxy.empty())
        throw CInternetException(ERROR_INTERNET_INTERNAL_ERROR);
}

CInternetSession::~CInternetSession() = default;

// Whether TLS is used is not settled here: the flags given to OpenRequest decide that.
std::unique_ptr<CHttpConnection>
CInternetSession::GetHttpConnection(const std::string& server, std::uint32_t, std::uint16_t port) {
    return std::make_unique<CHttpConnection>(
        std::make_shared<CHttpConnection::State>(CHttpConnection::State{state_, server, port}));
}

CHttpConnection::CHttpConnection(std::shared_ptr<const State> state) : state_(std::move(state)) {}

CHttpConnection::~CHttpConnection() = default;

std::unique_ptr<CHttpFile> CHttpConnection::OpenRequest(const std::string& verb,
                                                        const std::string& objectPath,
                                                        std::uint32_t, const std::string& version,
                                                        std::uint32_t flags) {
    if (version != "HTTP/1.1" && version != "HTTP/1.0")
        return nullptr;
    // The new request has the default time-outs and no handles yet, so options can be set before
    // SendRequest creates the transfer.
    auto state = std::make_unique<CHttpFile::State>();
    state->connection = state_;
    state->verb = verb;
    state->objectPath = objectPath;
    state->version = version;
    state->flags = flags;
    return std::make_unique<CHttpFile>(std::move(state));
}

// A connection object holds settings only. The sockets belong to each request's own handles, so
// requests opened from it carry on.
void CHttpConnection::Close() {}

CHttpFile::CHttpFile(std::unique_ptr<State> state) : state_(std::move(state)) {}

CHttpFile::~CHttpFile() = default;

// The two send options share one field and so do the two receive options: setting option 7 changes
// what option 5 answers. For an unknown option value is left as it was.
bool CHttpFile::QueryOption(std::uint32_t option, std::uint32_t& value) const {
    switch (option) {
    case INTERNET_OPTION_CONNECT_TIMEOUT:
        value = state_->connectTimeout;
        return true;
    case INTERNET_OPTION_SEND_TIMEOUT:
    case INTERNET_OPTION_DATA_SEND_TIMEOUT:
        value = state_->sendTimeout;
        return true;
    case INTERNET_OPTION_RECEIVE_TIMEOUT:
    case INTERNET_OPTION_DATA_RECEIVE_TIMEOUT:
        value = state_->receiveTimeout;
        return true;
    case INTERNET_OPTION_SECURITY_FLAGS:
        value = state_->effectiveSecurityFlags();
        return true;
    default:
        return false;
    }
}

// The values are stored without a range check. The security flags and libcurl's connect time-out
// take effect at the next SendRequest, while pump reads the send and receive time-outs afresh, so
// a change there also reaches later Read calls.
bool CHttpFile::SetOption(std::uint32_t option, std::uint32_t value) {
    switch (option) {
    case INTERNET_OPTION_CONNECT_TIMEOUT:
        state_->connectTimeout = value;
        return true;
    case INTERNET_OPTION_SEND_TIMEOUT:
    case INTERNET_OPTION_DATA_SEND_TIMEOUT:
        state_->sendTimeout = value;
        return true;
    case INTERNET_OPTION_RECEIVE_TIMEOUT:
    case INTERNET_OPTION_DATA_RECEIVE_TIMEOUT:
        state_->receiveTimeout = value;
        return true;
    case INTERNET_OPTION_SECURITY_FLAGS:
        state_->securityFlags = value;
        return true;
    default:
        return false;
    }
}

void CHttpFile::SendRequest(const std::string& headers, const std::string& body) {
    State& state = *state_;
    state.body = body;
    state.received.clear();
    state.readPosition = 0;
    state.status = 0;
    state.statusText.clear();
    state.socketError = 0;
    state.headersDone = false;
    state.connected = false;
    state.paused = false;
    state.uploaded = state.downloaded = 0;
    state.result.reset();
    state.contentLengths.clear();
    state.framingConflict = false;
    state.certificateCheck.firstRejected = 0;
    state.start(headers);
    state.pump([&state] { return state.headersDone; });
    if (!state.headersDone) {
        if (state.result && *state.result != CURLE_OK)
            state.failWith(*state.result);
        state.fail(ERROR_HTTP_INVALID_SERVER_RESPONSE);
    }
}

std::size_t CHttpFile::Read(char* buffer, std::size_t size) {
    State& state = *state_;
    if (!state.easy)
        return 0;
    state.pump([&state, size] { return state.buffered() >= size; });
    const std::size_t n = std::min(size, state.buffered());
    if (n == 0 && state.result && *state.result != CURLE_OK)
        state.failWith(*state.result);
    std::copy_n(state.received.data() + state.readPosition, n, buffer);
    state.readPosition += n;
    return n;
}

// libcurl answers -1 when the length is unknown, as for a chunked reply; length is then left
// untouched.
bool CHttpFile::QueryContentLength(std::uint64_t& length) const {
    curl_off_t value = -1;
    if (!state_->easy || !state_->headersDone ||
        curl_easy_getinfo(state_->easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &value) != CURLE_OK ||
        value < 0)
        return false;
    length = static_cast<std::uint64_t>(value);
    return true;
}

bool CHttpFile::QueryStatus(std::uint32_t& code, std::string& text) const {
    if (!state_->headersDone)
        return false;
    code = static_cast<std::uint32_t>(state_->status);
    text = state_->statusText;
    return true;
}

// Ends the transfer and drops its connection. Options and request settings stay, so SendRequest
// can start again.
void CHttpFile::Close() {
    state_->close();
}

} // namespace CMHTTP_TolvicNet
