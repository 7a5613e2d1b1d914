// The internet client over Windows' own WinINet. The calls are synchronous,
// as the sessions expect; WinINet bounds each wait with the request's
// time-outs, and the backend adds what WinINet leaves to its caller: a
// whole-request deadline, a reply cut short of what it announced, and a
// reply that is no HTTP at all.

#include "http/InternetClient.h"

#include <windows.h>
#include <wininet.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <string_view>

namespace CMHTTP_TolvicNet {

namespace {

using Clock = std::chrono::steady_clock;
using Milliseconds = std::chrono::milliseconds;

// Time-outs of a request whose options do not say otherwise, as on every
// other backend: finite, so that a silent peer never holds a thread for
// good.
constexpr std::uint32_t defaultConnectTimeout = 60000;
constexpr std::uint32_t defaultTransferTimeout = 30000;
// A whole request ends after this many times its largest time-out, so that
// a peer dripping one byte just inside each wait cannot hold it for days.
constexpr std::uint32_t wholeRequestFactor = 6;

// What a library must never do on a host's behalf: dialogs, cookies,
// cache entries, redirects it was not asked to follow.
constexpr DWORD quietRequestFlags = INTERNET_FLAG_NO_UI | INTERNET_FLAG_NO_COOKIES |
                                    INTERNET_FLAG_NO_CACHE_WRITE | INTERNET_FLAG_RELOAD |
                                    INTERNET_FLAG_PRAGMA_NOCACHE | INTERNET_FLAG_NO_AUTO_REDIRECT;

bool unlimited(std::uint32_t timeout) {
    return timeout == 0 || timeout == 0xFFFFFFFFu;
}

// WinINet's own numbers pass as they are; anything else (a Win32 error such
// as running out of memory) is an internal error of the client.
[[noreturn]] void failWithLastError() {
    const DWORD error = GetLastError();
    throw CInternetException(error >= INTERNET_ERROR_BASE && error <= INTERNET_ERROR_LAST
                                 ? error
                                 : ERROR_INTERNET_INTERNAL_ERROR);
}

struct Handle {
    HINTERNET handle = nullptr;

    Handle() = default;
    explicit Handle(HINTERNET opened) : handle(opened) {}
    ~Handle() { close(); }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;

    void close() {
        if (handle)
            InternetCloseHandle(handle);
        handle = nullptr;
    }
};

const char* textOrNull(const std::string& text) {
    return text.empty() ? nullptr : text.c_str();
}

} // namespace

struct CInternetSession::State {
    Handle session;
};

struct CHttpConnection::State {
    std::shared_ptr<const CInternetSession::State> session;
    // Closed by Close(), which the sessions call on a connection they still
    // hold through a shared, const state.
    mutable Handle connection;
};

struct CHttpFile::State {
    std::shared_ptr<const CHttpConnection::State> connection;
    Handle request;
    std::uint32_t connectTimeout = defaultConnectTimeout;
    std::uint32_t sendTimeout = defaultTransferTimeout;
    std::uint32_t receiveTimeout = defaultTransferTimeout;

    Clock::time_point deadline = Clock::time_point::max();
    std::uint64_t bodyRead = 0;
    bool sent = false;
    bool ended = false;

    [[noreturn]] void fail(std::uint32_t error) const { throw CInternetException(error); }

    bool setDword(std::uint32_t option, std::uint32_t value) {
        DWORD word = value;
        return InternetSetOptionA(request.handle, option, &word, sizeof word) != FALSE;
    }
    bool queryDword(std::uint32_t option, std::uint32_t& value) const {
        DWORD word = 0;
        DWORD size = sizeof word;
        if (!InternetQueryOptionA(request.handle, option, &word, &size))
            return false;
        value = word;
        return true;
    }
    bool queryNumber(DWORD info, std::uint64_t& value) const {
        char text[32] = {};
        DWORD size = sizeof text - 1;
        DWORD index = 0;
        if (!HttpQueryInfoA(request.handle, info, text, &size, &index))
            return false;
        const auto [end, error] = std::from_chars(text, text + size, value);
        return error == std::errc() && end == text + size && size > 0;
    }
    // A reply that does not begin with an HTTP status line, which WinINet
    // accepts as an old-style reply without a head.
    bool hasStatusLine() const {
        char version[32] = {};
        DWORD size = sizeof version - 1;
        DWORD index = 0;
        return HttpQueryInfoA(request.handle, HTTP_QUERY_VERSION, version, &size, &index) &&
               std::string_view(version, size).substr(0, 5) == "HTTP/";
    }
    // Two Content-Length lines that disagree make the body's end unknown.
    bool contentLengthsAgree() const {
        std::uint64_t first = 0;
        if (!queryNumber(HTTP_QUERY_CONTENT_LENGTH, first))
            return true;
        for (DWORD index = 1;; ++index) {
            char text[32] = {};
            DWORD size = sizeof text - 1;
            DWORD at = index;
            if (!HttpQueryInfoA(request.handle, HTTP_QUERY_CONTENT_LENGTH, text, &size, &at))
                return true;
            std::uint64_t other = 0;
            const auto [end, error] = std::from_chars(text, text + size, other);
            if (error != std::errc() || end != text + size || other != first)
                return false;
        }
    }
    void startDeadline() {
        std::uint32_t largest = 0;
        for (const std::uint32_t timeout : {connectTimeout, sendTimeout, receiveTimeout})
            if (!unlimited(timeout))
                largest = std::max(largest, timeout);
        deadline = largest == 0
                       ? Clock::time_point::max()
                       : Clock::now() + Milliseconds(std::uint64_t(largest) * wholeRequestFactor);
    }
};

CInternetSession::CInternetSession(const std::string& agent, std::uint32_t, std::uint32_t access,
                                   const std::string& proxy, const std::string& bypass,
                                   std::uint32_t flags) {
    if (access == INTERNET_OPEN_TYPE_PROXY && proxy.empty())
        throw CInternetException(ERROR_INTERNET_INTERNAL_ERROR);
    const bool named = access == INTERNET_OPEN_TYPE_PROXY;
    auto state = std::make_shared<State>();
    state->session.handle =
        InternetOpenA(agent.c_str(), access, named ? textOrNull(proxy) : nullptr,
                      named ? textOrNull(bypass) : nullptr, flags);
    if (!state->session.handle)
        failWithLastError();
    state_ = std::move(state);
}

CInternetSession::~CInternetSession() = default;

std::unique_ptr<CHttpConnection> CInternetSession::GetHttpConnection(const std::string& server,
                                                                     std::uint32_t flags,
                                                                     std::uint16_t port) {
    auto state = std::make_shared<CHttpConnection::State>();
    state->session = state_;
    state->connection.handle = InternetConnectA(state_->session.handle, server.c_str(), port,
                                                nullptr, nullptr, INTERNET_SERVICE_HTTP, flags, 1);
    if (!state->connection.handle)
        failWithLastError();
    return std::make_unique<CHttpConnection>(std::move(state));
}

CHttpConnection::CHttpConnection(std::shared_ptr<const State> state) : state_(std::move(state)) {}

CHttpConnection::~CHttpConnection() = default;

std::unique_ptr<CHttpFile> CHttpConnection::OpenRequest(const std::string& verb,
                                                        const std::string& objectPath,
                                                        std::uint32_t context,
                                                        const std::string& version,
                                                        std::uint32_t flags) {
    if (version != "HTTP/1.1" && version != "HTTP/1.0")
        return nullptr;
    if (!state_->connection.handle)
        throw CInternetException(ERROR_INTERNET_INTERNAL_ERROR);
    auto state = std::make_unique<CHttpFile::State>();
    state->connection = state_;
    state->request.handle = HttpOpenRequestA(
        state_->connection.handle, verb.c_str(), objectPath.empty() ? "/" : objectPath.c_str(),
        version.c_str(), nullptr, nullptr, flags | quietRequestFlags, context);
    if (!state->request.handle)
        failWithLastError();
    return std::make_unique<CHttpFile>(std::move(state));
}

void CHttpConnection::Close() {
    state_->connection.close();
}

CHttpFile::CHttpFile(std::unique_ptr<State> state) : state_(std::move(state)) {}

CHttpFile::~CHttpFile() = default;

bool CHttpFile::QueryOption(std::uint32_t option, std::uint32_t& value) const {
    return state_->request.handle && state_->queryDword(option, value);
}

bool CHttpFile::SetOption(std::uint32_t option, std::uint32_t value) {
    State& state = *state_;
    if (!state.request.handle)
        return false;
    switch (option) {
    case INTERNET_OPTION_CONNECT_TIMEOUT:
        state.connectTimeout = value;
        break;
    case INTERNET_OPTION_SEND_TIMEOUT:
    case INTERNET_OPTION_DATA_SEND_TIMEOUT:
        state.sendTimeout = value;
        break;
    case INTERNET_OPTION_RECEIVE_TIMEOUT:
    case INTERNET_OPTION_DATA_RECEIVE_TIMEOUT:
        state.receiveTimeout = value;
        break;
    case INTERNET_OPTION_SECURITY_FLAGS: {
        // What the option allows comes on top of what the request flags
        // allowed; WinINet itself would replace those.
        std::uint32_t current = 0;
        state.queryDword(option, current);
        return state.setDword(option, current | value);
    }
    default:
        break;
    }
    return state.setDword(option, value);
}

void CHttpFile::SendRequest(const std::string& headers, const std::string& body) {
    State& state = *state_;
    if (!state.request.handle)
        state.fail(ERROR_INTERNET_INTERNAL_ERROR);
    state.bodyRead = 0;
    state.ended = false;
    state.sent = false;
    state.startDeadline();
    if (!HttpSendRequestA(state.request.handle, headers.empty() ? nullptr : headers.data(),
                          static_cast<DWORD>(headers.size()),
                          const_cast<char*>(body.empty() ? nullptr : body.data()),
                          static_cast<DWORD>(body.size())))
        failWithLastError();
    if (!state.hasStatusLine() || !state.contentLengthsAgree())
        state.fail(ERROR_HTTP_INVALID_SERVER_RESPONSE);
    state.sent = true;
}

std::size_t CHttpFile::Read(char* buffer, std::size_t size) {
    State& state = *state_;
    if (!state.request.handle || !state.sent || state.ended)
        return 0;
    std::size_t filled = 0;
    while (filled < size) {
        if (Clock::now() >= state.deadline)
            state.fail(ERROR_INTERNET_TIMEOUT);
        DWORD n = 0;
        const DWORD wanted = static_cast<DWORD>(std::min<std::size_t>(size - filled, 0x10000));
        if (!InternetReadFile(state.request.handle, buffer + filled, wanted, &n))
            failWithLastError();
        if (n == 0) {
            // WinINet reports a connection closed short of the announced
            // length as the body's end.
            std::uint64_t announced = 0;
            if (state.queryNumber(HTTP_QUERY_CONTENT_LENGTH, announced) &&
                state.bodyRead < announced)
                state.fail(ERROR_INTERNET_CONNECTION_ABORTED);
            state.ended = true;
            break;
        }
        filled += n;
        state.bodyRead += n;
    }
    return filled;
}

bool CHttpFile::QueryContentLength(std::uint64_t& length) const {
    return state_->request.handle && state_->sent &&
           state_->queryNumber(HTTP_QUERY_CONTENT_LENGTH, length);
}

bool CHttpFile::QueryStatus(std::uint32_t& code, std::string& text) const {
    const State& state = *state_;
    std::uint64_t number = 0;
    if (!state.request.handle || !state.sent || !state.queryNumber(HTTP_QUERY_STATUS_CODE, number))
        return false;
    code = static_cast<std::uint32_t>(number);
    char reason[256] = {};
    DWORD size = sizeof reason - 1;
    DWORD index = 0;
    text = HttpQueryInfoA(state.request.handle, HTTP_QUERY_STATUS_TEXT, reason, &size, &index)
               ? std::string(reason, size)
               : std::string();
    return true;
}

void CHttpFile::Close() {
    state_->request.close();
}

} // namespace CMHTTP_TolvicNet
