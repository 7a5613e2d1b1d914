// The internet client over Windows' own WinINet. The calls are synchronous,
// as the sessions expect; WinINet bounds each wait with the request's
// time-outs, and the backend adds what WinINet leaves to its caller: a
// whole-request deadline, a reply cut short of what it announced, and a
// reply that is no HTTP at all.

#include "http/InternetClient.h"
#include "http/RequestLimits.h"

#include <windows.h>
#include <wininet.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <optional>
#include <string>

namespace CMHTTP_TolvicNet {

namespace {

using Clock = std::chrono::steady_clock;
using Milliseconds = std::chrono::milliseconds;

// What a library must never do on a host's behalf: dialogs, cookies,
// cache entries, redirects it was not asked to follow. The connection is
// asked to stay open, as every HTTP/1.1 client asks.
constexpr DWORD quietRequestFlags = INTERNET_FLAG_NO_UI | INTERNET_FLAG_NO_COOKIES |
                                    INTERNET_FLAG_NO_CACHE_WRITE | INTERNET_FLAG_RELOAD |
                                    INTERNET_FLAG_NO_AUTO_REDIRECT | INTERNET_FLAG_KEEP_CONNECTION;

// Errors that WinINet gives before a connection to the server stands,
// whatever it told of its progress (a certificate's among them).
CallStep stepOf(DWORD error) {
    switch (error) {
    case ERROR_INTERNET_NAME_NOT_RESOLVED:
    case ERROR_INTERNET_CANNOT_CONNECT:
    case ERROR_INTERNET_SEC_CERT_DATE_INVALID:
    case ERROR_INTERNET_SEC_CERT_CN_INVALID:
    case ERROR_INTERNET_INVALID_CA:
    case ERROR_INTERNET_SECURITY_CHANNEL_ERROR:
        return CallStep::connect;
    default:
        return CallStep::none;
    }
}

// WinINet's own numbers pass as they are; anything else (a Win32 error such
// as running out of memory or a socket's) is an internal error of the
// client, with the system's number beside it. The step is the one the
// number names, else at.
[[noreturn]] void failWithLastError(CallStep at = CallStep::none, std::string timeoutDetail = {}) {
    const DWORD error = GetLastError();
    if (error < INTERNET_ERROR_BASE || error > INTERNET_ERROR_LAST)
        throw CInternetException(ERROR_INTERNET_INTERNAL_ERROR, at,
                                 ": system error " + std::to_string(error));
    const CallStep named = stepOf(error);
    throw CInternetException(error, named == CallStep::none ? at : named,
                             error == ERROR_INTERNET_TIMEOUT ? std::move(timeoutDetail)
                                                             : std::string());
}

std::string afterMilliseconds(std::uint32_t timeout) {
    return " after " + std::to_string(timeout) + " ms";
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

    // The earlier of the whole request's deadline and the watching query's,
    // with the words that say which one ran out.
    Clock::time_point deadline = Clock::time_point::max();
    std::string deadlineDetail;
    std::uint64_t bodyRead = 0;
    bool sent = false;
    bool ended = false;

    // How far HttpSendRequest has got, as WinINet's notifications to the
    // request's callback tell it: the TCP connection, then TLS (if any),
    // then the request is being sent, then the reply awaited.
    enum class Stage { connecting, securing, sending, awaitingReply };
    Stage stage = Stage::connecting;

    // The step the stage belongs to, and the time-out of its waits, as the
    // libcurl backend names them: TLS is part of connecting, under the
    // receive time-out.
    CallStep stageStep() const {
        switch (stage) {
        case Stage::connecting:
        case Stage::securing:
            return CallStep::connect;
        case Stage::sending:
            return CallStep::send;
        default:
            return CallStep::receive;
        }
    }
    std::uint32_t stageTimeout() const {
        switch (stage) {
        case Stage::connecting:
            return connectTimeout;
        case Stage::sending:
            return sendTimeout;
        default:
            return receiveTimeout;
        }
    }

    [[noreturn]] void fail(std::uint32_t error, CallStep step = CallStep::none) const {
        throw CInternetException(error, step);
    }
    void checkDeadline(CallStep step) const {
        if (Clock::now() >= deadline)
            throw CInternetException(ERROR_INTERNET_TIMEOUT, step, deadlineDetail);
    }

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
    // The index-th value of a reply head query; nothing when there is none
    // or it is longer than any value compared here.
    std::optional<std::string> queryText(DWORD info, DWORD index = 0) const {
        char text[64] = {};
        DWORD size = sizeof text - 1;
        if (!HttpQueryInfoA(request.handle, info, text, &size, &index))
            return std::nullopt;
        return std::string(text, size);
    }
    std::optional<std::uint64_t> queryNumber(DWORD info, DWORD index = 0) const {
        const std::optional<std::string> text = queryText(info, index);
        std::uint64_t value = 0;
        if (!text || text->empty() ||
            std::from_chars(text->data(), text->data() + text->size(), value).ptr !=
                text->data() + text->size())
            return std::nullopt;
        return value;
    }
    // An HTTP/1.x status line with a three-digit code. WinINet reads bytes
    // without one as an old-style reply, which it gives the head
    // "HTTP/1.0 200 OK" and no header line; a reply of that head alone is
    // refused with them.
    bool hasStatusLine() const {
        const std::optional<std::uint64_t> status = queryNumber(HTTP_QUERY_STATUS_CODE);
        const std::optional<std::string> version = queryText(HTTP_QUERY_VERSION);
        return status && *status >= 100 && *status <= 999 &&
               (version == "HTTP/1.0" || version == "HTTP/1.1") &&
               queryText(HTTP_QUERY_RAW_HEADERS_CRLF) != "HTTP/1.0 200 OK\r\n\r\n";
    }
    // Two Content-Length lines that disagree make the body's end unknown.
    bool contentLengthsAgree() const {
        const std::optional<std::uint64_t> first = queryNumber(HTTP_QUERY_CONTENT_LENGTH);
        for (DWORD index = 1; first && queryText(HTTP_QUERY_CONTENT_LENGTH, index); ++index)
            if (queryNumber(HTTP_QUERY_CONTENT_LENGTH, index) != first)
                return false;
        return true;
    }
    void startDeadline() {
        std::uint32_t largest = 0;
        for (const std::uint32_t timeout : {connectTimeout, sendTimeout, receiveTimeout})
            if (!unlimited(timeout))
                largest = std::max(largest, timeout);
        const Clock::time_point now = Clock::now();
        deadline = Clock::time_point::max();
        if (largest != 0) {
            const std::uint64_t length = std::uint64_t(largest) * wholeRequestFactor;
            deadline = now + Milliseconds(length);
            deadlineDetail = " after the whole request's " + std::to_string(length) + " ms";
        }
        const CallReport* report = watchingReport();
        if (!report || !report->deadline || *report->deadline >= deadline)
            return;
        deadline = *report->deadline;
        deadlineDetail =
            " at the query's deadline of " + std::to_string(report->deadlineLength.count()) + " ms";
        // WinINet ends only its own waits: none of them may outlast the
        // query's deadline.
        const auto left = std::chrono::ceil<Milliseconds>(deadline - now).count();
        const std::uint32_t bound = static_cast<std::uint32_t>(std::max<long long>(left, 1));
        for (const std::uint32_t option :
             {INTERNET_OPTION_CONNECT_TIMEOUT, INTERNET_OPTION_SEND_TIMEOUT,
              INTERNET_OPTION_DATA_SEND_TIMEOUT, INTERNET_OPTION_RECEIVE_TIMEOUT,
              INTERNET_OPTION_DATA_RECEIVE_TIMEOUT}) {
            std::uint32_t current = 0;
            if (!queryDword(option, current) || unlimited(current) || current > bound)
                setDword(option, bound);
        }
    }
};

namespace {

// WinINet calls it on the calling thread while HttpSendRequest runs, with
// the request's context: its state. Other notifications (a handle closing
// among them, while the state goes) leave the state alone.
void CALLBACK onRequestStatus(HINTERNET, DWORD_PTR context, DWORD status, LPVOID, DWORD) {
    using Stage = CHttpFile::State::Stage;
    auto* const state = reinterpret_cast<CHttpFile::State*>(context);
    switch (status) {
    case INTERNET_STATUS_CONNECTED_TO_SERVER:
        state->stage = Stage::securing;
        break;
    case INTERNET_STATUS_SENDING_REQUEST:
        state->stage = Stage::sending;
        break;
    case INTERNET_STATUS_REQUEST_SENT:
        state->stage = Stage::awaitingReply;
        break;
    default:
        break;
    }
}

} // namespace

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
                                                        std::uint32_t, const std::string& version,
                                                        std::uint32_t flags) {
    if (version != "HTTP/1.1" && version != "HTTP/1.0")
        return nullptr;
    if (!state_->connection.handle)
        throw CInternetException(ERROR_INTERNET_INTERNAL_ERROR);
    auto state = std::make_unique<CHttpFile::State>();
    state->connection = state_;
    // The state is the context, which WinINet hands to the status callback;
    // without a context it would not call it.
    state->request.handle = HttpOpenRequestA(
        state_->connection.handle, verb.c_str(), objectPath.empty() ? "/" : objectPath.c_str(),
        version.c_str(), nullptr, nullptr, flags | quietRequestFlags,
        reinterpret_cast<DWORD_PTR>(state.get()));
    if (!state->request.handle)
        failWithLastError();
    // Fails only for a handle that is not open.
    static_cast<void>(InternetSetStatusCallbackA(state->request.handle, onRequestStatus));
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
    state.stage = State::Stage::connecting;
    state.startDeadline();
    if (!HttpSendRequestA(state.request.handle, headers.empty() ? nullptr : headers.data(),
                          static_cast<DWORD>(headers.size()),
                          const_cast<char*>(body.empty() ? nullptr : body.data()),
                          static_cast<DWORD>(body.size()))) {
        if (GetLastError() == ERROR_INTERNET_TIMEOUT)
            state.checkDeadline(state.stageStep());
        failWithLastError(state.stageStep(), afterMilliseconds(state.stageTimeout()));
    }
    if (!state.hasStatusLine() || !state.contentLengthsAgree())
        state.fail(ERROR_HTTP_INVALID_SERVER_RESPONSE, CallStep::receive);
    // WinINet's waits end only a silence: a head that drips in past the
    // deadline ends the request here.
    state.checkDeadline(CallStep::receive);
    state.sent = true;
}

std::size_t CHttpFile::Read(char* buffer, std::size_t size) {
    State& state = *state_;
    if (!state.request.handle || !state.sent || state.ended)
        return 0;
    std::size_t filled = 0;
    while (filled < size) {
        state.checkDeadline(CallStep::receive);
        // Only what has arrived is read, so that no call waits for more
        // than one receive time-out and the deadline is looked at between
        // the waits.
        DWORD available = 0;
        if (!InternetQueryDataAvailable(state.request.handle, &available, 0, 0)) {
            state.checkDeadline(CallStep::receive);
            failWithLastError(CallStep::receive, afterMilliseconds(state.receiveTimeout));
        }
        DWORD n = 0;
        if (available > 0 &&
            !InternetReadFile(state.request.handle, buffer + filled,
                              static_cast<DWORD>(std::min<std::size_t>(size - filled, available)),
                              &n))
            failWithLastError(CallStep::receive, afterMilliseconds(state.receiveTimeout));
        if (n == 0) {
            // WinINet reports a connection closed short of the announced
            // length as the body's end.
            const std::optional<std::uint64_t> announced =
                state.queryNumber(HTTP_QUERY_CONTENT_LENGTH);
            if (announced && state.bodyRead < *announced)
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
    if (!state_->request.handle || !state_->sent)
        return false;
    const std::optional<std::uint64_t> announced = state_->queryNumber(HTTP_QUERY_CONTENT_LENGTH);
    if (announced)
        length = *announced;
    return announced.has_value();
}

bool CHttpFile::QueryStatus(std::uint32_t& code, std::string& text) const {
    const State& state = *state_;
    if (!state.request.handle || !state.sent)
        return false;
    const std::optional<std::uint64_t> number = state.queryNumber(HTTP_QUERY_STATUS_CODE);
    if (!number)
        return false;
    code = static_cast<std::uint32_t>(*number);
    text = state.queryText(HTTP_QUERY_STATUS_TEXT).value_or(std::string());
    return true;
}

void CHttpFile::Close() {
    state_->request.close();
}

} // namespace CMHTTP_TolvicNet
