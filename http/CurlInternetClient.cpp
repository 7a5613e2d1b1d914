// The internet client over libcurl. Each request gets its own easy and
// multi handle, so no connection or TLS session carries over between
// requests with other switches. The transfer runs on the multi interface
// so that the time-outs can bound each wait for progress, which libcurl has
// no timer for.

#include "http/CertificateCheck.h"
#include "http/InternetClient.h"
#include "http/ProxyBypass.h"
#include "http/RequestHeaderLines.h"

#include <boost/algorithm/string/predicate.hpp>
#include <curl/curl.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <mutex>
#include <optional>
#include <vector>

#include <sys/socket.h>
#include <unistd.h>

namespace CMHTTP_TolvicNet {

namespace {

using Clock = std::chrono::steady_clock;
using Milliseconds = std::chrono::milliseconds;

// Time-outs of a request whose options do not say otherwise: finite, so
// that a silent peer never holds a thread for good.
constexpr std::uint32_t defaultConnectTimeout = 60000;
constexpr std::uint32_t defaultTransferTimeout = 30000;
// A whole request ends after this many times its largest time-out, so that
// a peer dripping one byte just inside each wait cannot hold it for days.
constexpr std::uint32_t wholeRequestFactor = 6;
// Body bytes buffered ahead of Read before the transfer pauses.
constexpr std::size_t readAhead = 64 * 1024;

bool unlimited(std::uint32_t timeout) {
    return timeout == 0 || timeout == 0xFFFFFFFFu;
}

void initialiseCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] {
        if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK)
            throw CInternetException(ERROR_INTERNET_INTERNAL_ERROR);
    });
}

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
    bool headersDone = false;
    // The final head's Content-Length, and whether another line of it
    // gave a different one, which leaves the body's end unknown.
    std::optional<std::uint64_t> contentLength;
    bool lengthsDisagree = false;
    bool connected = false;
    curl_off_t uploaded = 0;
    curl_off_t downloaded = 0;
    std::optional<CURLcode> result;
    Clock::time_point started;
    Clock::time_point lastActivity;

    ~State() { close(); }

    std::uint32_t effectiveSecurityFlags() const {
        std::uint32_t allowed = securityFlags;
        if (flags & INTERNET_FLAG_IGNORE_CERT_DATE_INVALID)
            allowed |= SECURITY_FLAG_IGNORE_CERT_DATE_INVALID;
        if (flags & INTERNET_FLAG_IGNORE_CERT_CN_INVALID)
            allowed |= SECURITY_FLAG_IGNORE_CERT_CN_INVALID;
        return allowed;
    }

    std::size_t buffered() const { return received.size() - readPosition; }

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
    [[noreturn]] void fail(std::uint32_t error) const { throw CInternetException(error); }
    // A verification failure that the check did not reject is the host
    // name's: libcurl checks it after the chain.
    std::uint32_t errorNumber(CURLcode code) const {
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
        state.contentLength.reset();
        state.lengthsDisagree = false;
        const std::size_t blank = line.find(' ');
        if (blank != std::string_view::npos)
            std::from_chars(line.data() + blank + 1, line.data() + line.size(), state.status);
    } else if (boost::istarts_with(line, "Content-Length:")) {
        std::string_view value = line.substr(line.find(':') + 1);
        value.remove_prefix(std::min(value.find_first_not_of(" \t"), value.size()));
        std::uint64_t length = 0;
        std::from_chars(value.data(), value.data() + value.size(), length);
        state.lengthsDisagree |= state.contentLength && *state.contentLength != length;
        state.contentLength = length;
    } else if ((line == "\r\n" || line == "\n") && state.status >= 200) {
        state.headersDone = true;
    }
    return n;
}

std::size_t onBody(char* data, std::size_t size, std::size_t count, void* user) noexcept {
    auto& state = *static_cast<CHttpFile::State*>(user);
    const std::size_t n = size * count;
    state.lastActivity = Clock::now();
    if (state.buffered() >= readAhead) {
        state.paused = true;
        return CURL_WRITEFUNC_PAUSE;
    }
    try {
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

int onConnected(void* user, char*, char*, int, int) noexcept {
    auto& state = *static_cast<CHttpFile::State*>(user);
    state.connected = true;
    state.lastActivity = Clock::now();
    return CURL_PREREQFUNC_OK;
}

curl_socket_t onOpenSocket(void* user, curlsocktype, curl_sockaddr* address) noexcept {
    auto& state = *static_cast<CHttpFile::State*>(user);
    const curl_socket_t opened = socket(address->family, address->socktype, address->protocol);
    if (opened == CURL_SOCKET_BAD)
        return opened;
    try {
        state.sockets.push_back(opened);
    } catch (...) {
        close(opened);
        return CURL_SOCKET_BAD;
    }
    return opened;
}

int onCloseSocket(void* user, curl_socket_t socket) noexcept {
    auto& sockets = static_cast<CHttpFile::State*>(user)->sockets;
    sockets.erase(std::remove(sockets.begin(), sockets.end(), socket), sockets.end());
    return close(socket);
}

CURLcode onTlsContext(CURL*, void* sslContext, void* user) noexcept {
    installCertificateCheck(sslContext, static_cast<CertificateCheck*>(user));
    return CURLE_OK;
}

} // namespace

void CHttpFile::State::appendHeaders(const std::string& headers) {
    for (const std::string& line :
         requestHeaderLines(connection->session->agent, headers, body.size())) {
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
        curl_easy_setopt(easy, CURLOPT_PROXY, "");
        break;
    case INTERNET_OPEN_TYPE_PROXY:
        if (bypassesProxy(session.bypass, connection->server)) {
            curl_easy_setopt(easy, CURLOPT_PROXY, "");
        } else {
            curl_easy_setopt(easy, CURLOPT_PROXY, session.proxy.c_str());
            curl_easy_setopt(easy, CURLOPT_NOPROXY, "");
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
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST,
                     (allowed & SECURITY_FLAG_IGNORE_CERT_CN_INVALID) ? 0L : 2L);
    curl_easy_setopt(easy, CURLOPT_SSL_SESSIONID_CACHE, 0L);
    curl_easy_setopt(easy, CURLOPT_SSL_CTX_FUNCTION, onTlsContext);
    curl_easy_setopt(easy, CURLOPT_SSL_CTX_DATA, &certificateCheck);
    const TrustStore trust = trustStoreFromEnvironment();
    if (!trust.file.empty() || !trust.directory.empty()) {
        curl_easy_setopt(easy, CURLOPT_CAINFO, trust.file.empty() ? nullptr : trust.file.c_str());
        curl_easy_setopt(easy, CURLOPT_CAPATH,
                         trust.directory.empty() ? nullptr : trust.directory.c_str());
    }
}

void CHttpFile::State::start(const std::string& headers) {
    close();
    easy = curl_easy_init();
    multi = curl_multi_init();
    if (!easy || !multi)
        fail(ERROR_INTERNET_INTERNAL_ERROR);
    const bool secure = flags & INTERNET_FLAG_SECURE;
    const std::string& server = connection->server;
    const std::string host = server.find(':') != std::string::npos ? "[" + server + "]" : server;
    const std::string url = std::string(secure ? "https://" : "http://") + host + ":" +
                            std::to_string(connection->port) +
                            (objectPath.empty() ? std::string("/") : objectPath);
    appendHeaders(headers);

    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_PATH_AS_IS, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_HTTP_VERSION,
                     version == "HTTP/1.0" ? CURL_HTTP_VERSION_1_0 : CURL_HTTP_VERSION_1_1);
    curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, verb.c_str());
    curl_easy_setopt(easy, CURLOPT_POST, 1L);
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, body.data());
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headerList);
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS,
                     unlimited(connectTimeout) ? 0x7FFFFFFFL : static_cast<long>(connectTimeout));
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, onHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, onBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, this);
    curl_easy_setopt(easy, CURLOPT_PREREQFUNCTION, onConnected);
    curl_easy_setopt(easy, CURLOPT_PREREQDATA, this);
    curl_easy_setopt(easy, CURLOPT_OPENSOCKETFUNCTION, onOpenSocket);
    curl_easy_setopt(easy, CURLOPT_OPENSOCKETDATA, this);
    curl_easy_setopt(easy, CURLOPT_CLOSESOCKETFUNCTION, onCloseSocket);
    curl_easy_setopt(easy, CURLOPT_CLOSESOCKETDATA, this);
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
    const std::optional<Clock::time_point> wholeDeadline =
        largest == 0
            ? std::nullopt
            : std::optional(started + Milliseconds(std::uint64_t(largest) * wholeRequestFactor));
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
        std::optional<Clock::time_point> deadline = wholeDeadline;
        if (const std::optional<std::uint32_t> limit = waitLimit(); limit && !unlimited(*limit)) {
            const Clock::time_point quiet = lastActivity + Milliseconds(*limit);
            deadline = deadline ? std::min(*deadline, quiet) : quiet;
        }
        if (deadline && now >= *deadline)
            fail(ERROR_INTERNET_TIMEOUT);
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
    if (access == INTERNET_OPEN_TYPE_PROXY && proxy.empty())
        throw CInternetException(ERROR_INTERNET_INTERNAL_ERROR);
}

CInternetSession::~CInternetSession() = default;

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
    auto state = std::make_unique<CHttpFile::State>();
    state->connection = state_;
    state->verb = verb;
    state->objectPath = objectPath;
    state->version = version;
    state->flags = flags;
    return std::make_unique<CHttpFile>(std::move(state));
}

void CHttpConnection::Close() {}

CHttpFile::CHttpFile(std::unique_ptr<State> state) : state_(std::move(state)) {}

CHttpFile::~CHttpFile() = default;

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
    state.headersDone = false;
    state.connected = false;
    state.paused = false;
    state.uploaded = state.downloaded = 0;
    state.result.reset();
    state.certificateCheck.firstRejected = 0;
    state.start(headers);
    state.pump([&state] { return state.headersDone; });
    if (state.headersDone && state.lengthsDisagree)
        state.fail(ERROR_HTTP_INVALID_SERVER_RESPONSE);
    if (!state.headersDone)
        state.fail(state.result && *state.result != CURLE_OK ? state.errorNumber(*state.result)
                                                             : ERROR_HTTP_INVALID_SERVER_RESPONSE);
}

std::size_t CHttpFile::Read(char* buffer, std::size_t size) {
    State& state = *state_;
    if (!state.easy)
        return 0;
    state.pump([&state, size] { return state.buffered() >= size; });
    const std::size_t n = std::min(size, state.buffered());
    if (n == 0 && state.result && *state.result != CURLE_OK)
        state.fail(state.errorNumber(*state.result));
    std::copy_n(state.received.data() + state.readPosition, n, buffer);
    state.readPosition += n;
    return n;
}

bool CHttpFile::QueryContentLength(std::uint64_t& length) const {
    curl_off_t value = -1;
    if (!state_->easy || !state_->headersDone ||
        curl_easy_getinfo(state_->easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &value) != CURLE_OK ||
        value < 0)
        return false;
    length = static_cast<std::uint64_t>(value);
    return true;
}

void CHttpFile::Close() {
    state_->close();
}

} // namespace CMHTTP_TolvicNet
