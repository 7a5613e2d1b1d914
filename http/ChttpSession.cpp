/*
 * Carries one HTTP exchange at a time, steered by settings read from a private copy of a
 * configuration element. The calls build on each other: connect, openRequest, sendRequest, then
 * readResponse, and a step whose predecessor is missing answers S_FALSE. Opening a request or
 * connection first closes the one it replaces. Platform errors from connecting, sending and
 * reading are caught and become result codes, with the reason left in the thread's CallReport when
 * one watches; only construction reports failure by throwing SessionConstructionError.
 */
#include "http/ChttpSession.h"

#include "dom/interfaces/DOMException.h"
#include "http/ErrorResult.h"
#include "http/TimeoutText.h"

#include <array>
#include <new>
#include <utility>

namespace CMHTTP_TolvicNet {

namespace hr = rezaz_GrendTolvicNet_R1;
using hr::S_FALSE;
using hr::S_OK;

namespace {

const char agent[] = "http session";
constexpr std::uint32_t context = 1;
constexpr std::size_t readSize = 1000;

// "1" sets the flag, "" and "0" leave it out, anything else is unusable.
std::optional<std::uint32_t> switchFlag(const DOMString& text, std::uint32_t flag) {
    // The comparison is exact, so "true" or " 1" counts as unusable and not as off.
    if (text == "1")
        return flag;
    if (text.empty() || text == "0")
        return 0u;
    return std::nullopt;
}

// The answer to a platform error, told to the call's report when one
// watches: at the step the backend names, or at fallback.
HRESULT failure(const CInternetException& e, CallStep fallback) {
    if (CallReport* report = watchingReport()) {
        // Building the text allocates, and an exception escaping from here would rob the caller of
        // its result code.
        try {
            report->fail(e.step() == CallStep::none ? fallback : e.step(),
                         internetErrorText(e.errorNumber()) + e.detail());
        } catch (...) {
            // The report goes without its detail; the answer stays.
        }
    }
    return errorResult(e.errorNumber());
}

} // namespace

SmartPtr<IhttpSession> ChttpSession::create(const SmartPtr<INode>& configuration) {
    // Without nothrow a failed allocation would throw; this way it gives an empty pointer, while
    // an unusable configuration still throws.
    const SmartPtr<ChttpSession> session = hr::adopt(new (std::nothrow) ChttpSession);
    if (session)
        session->configure(configuration);
    return SmartPtr<IhttpSession>(session);
}

ChttpSession::ChttpSession() : CElement(DOMString("HttpSession"), DOMString()) {}

ChttpSession::~ChttpSession() {
    // Closes the request before the connection it was opened on, while the internet session still
    // exists.
    closeConnection();
}

void ChttpSession::configure(const SmartPtr<INode>& configuration) {
    if (!configuration)
        throw hr::SessionConstructionError();
    try {
        // A deep copy, so that later changes to the caller's element do not reach this session.
        configuration_ = configuration->cloneNode(true);
    } catch (...) {
        throw hr::SessionConstructionError();
    }
    // The null test has to come first, because textOf reads through configuration_.
    if (!configuration_ || textOf(DOMString("version")) != "0")
        throw hr::SessionConstructionError();
    // Missing, empty or "0" keeps the preconfigured access, "1" goes direct, "2" uses the named
    // proxy, and any other value is refused.
    const DOMString access = textOf(DOMString("connection/access"));
    std::uint32_t type = INTERNET_OPEN_TYPE_PRECONFIG;
    DOMString proxy;
    DOMString bypass;
    if (access == "1") {
        type = INTERNET_OPEN_TYPE_DIRECT;
    } else if (access == "2") {
        type = INTERNET_OPEN_TYPE_PROXY;
        proxy = textOf(DOMString("connection/proxyName"));
        bypass = textOf(DOMString("connection/proxyBypass"));
        // The configuration says "local"; WinINet's own spelling for bypassing the proxy on local
        // names has the angle brackets.
        if (bypass == "local")
            bypass = "<local>";
    } else if (!access.empty() && access != "0") {
        throw hr::SessionConstructionError();
    }
    try {
        internetSession_ =
            std::make_unique<CInetSession>(agent, context, type, proxy.str(), bypass.str(), 0);
    } catch (...) {
        throw hr::SessionConstructionError();
    }
}

DOMString ChttpSession::textOf(const DOMString& path) {
    const SmartPtr<INode> node = configuration_->selectSingleNode(path, nullptr);
    return node ? node->getText() : DOMString();
}

HRESULT ChttpSession::connect(const DOMString& host, std::uint16_t port) {
    if (!internetSession_)
        return S_FALSE;
    // The old connection goes first, so a failed connect leaves none behind and openRequest then
    // answers S_FALSE.
    closeConnection();
    try {
        connection_ = internetSession_->GetHttpConnection(host.str(), 0, port);
    } catch (const CInternetException& e) {
        return failure(e, CallStep::connect);
    }
    return connection_ ? S_OK : S_FALSE;
}

std::optional<std::uint32_t> ChttpSession::requestFlags() {
    const DOMString secure = textOf(DOMString("ssl/secure"));
    // A plain request returns here, so unusable certificate switches matter only when secure is
    // "1".
    if (secure.empty() || secure == "0")
        return 0u;
    if (secure != "1")
        return std::nullopt;
    const auto date =
        switchFlag(textOf(DOMString("ssl/dateInvalid")), INTERNET_FLAG_IGNORE_CERT_DATE_INVALID);
    const auto name =
        switchFlag(textOf(DOMString("ssl/cnInvalid")), INTERNET_FLAG_IGNORE_CERT_CN_INVALID);
    if (!date || !name)
        return std::nullopt;
    return INTERNET_FLAG_SECURE | *date | *name;
}

HRESULT ChttpSession::openRequest(const DOMString& verb, const DOMString& objectPath,
                                  const DOMString& version) {
    if (!connection_ || (verb != "GET" && verb != "POST"))
        return S_FALSE;
    const std::optional<std::uint32_t> flags = requestFlags();
    if (!flags)
        return S_FALSE;
    // The flags are checked before this, so an unusable ssl setting leaves the earlier request
    // open.
    closeRequest();
    request_ =
        connection_->OpenRequest(verb.str(), objectPath.str(), context, version.str(), *flags);
    if (!request_)
        return S_FALSE;
    if (*flags & INTERNET_FLAG_IGNORE_CERT_CN_INVALID) {
        // A name switch also accepts an unknown authority; the option adds
        // that to what the flags allow.
        std::uint32_t security = 0;
        request_->QueryOption(INTERNET_OPTION_SECURITY_FLAGS, security);
        request_->SetOption(INTERNET_OPTION_SECURITY_FLAGS, SECURITY_FLAG_IGNORE_UNKNOWN_CA);
        request_->QueryOption(INTERNET_OPTION_SECURITY_FLAGS, security);
    }
    applyTimeouts();
    return S_OK;
}

void ChttpSession::applyTimeouts() {
    // Each setting drives two options. Connecting has just one, listed twice, and the loop below
    // skips the repeat.
    const std::pair<const char*, std::array<std::uint32_t, 2>> settings[] = {
        {"timeout/connectTimeout",
         {INTERNET_OPTION_CONNECT_TIMEOUT, INTERNET_OPTION_CONNECT_TIMEOUT}},
        {"timeout/sendTimeout", {INTERNET_OPTION_SEND_TIMEOUT, INTERNET_OPTION_DATA_SEND_TIMEOUT}},
        {"timeout/recvTimeout",
         {INTERNET_OPTION_RECEIVE_TIMEOUT, INTERNET_OPTION_DATA_RECEIVE_TIMEOUT}},
    };
    for (const auto& [path, options] : settings) {
        const DOMString text = textOf(DOMString(path));
        // An absent setting leaves the platform's own time-out in force.
        if (text.empty())
            continue;
        const std::uint32_t milliseconds = timeoutFromText(text);
        request_->SetOption(options[0], milliseconds);
        if (options[1] != options[0])
            request_->SetOption(options[1], milliseconds);
    }
}

HRESULT ChttpSession::sendRequest(const DOMString& headers, const DOMString& body) {
    if (!request_)
        return S_FALSE;
    try {
        request_->SendRequest(headers.str(), body.str());
    } catch (const CInternetException& e) {
        return failure(e, CallStep::send);
    }
    // The status is not judged here: it goes to a watching report alone, and the answer is S_OK
    // whatever the number.
    if (CallReport* report = watchingReport())
        request_->QueryStatus(report->status, report->statusText);
    return S_OK;
}

HRESULT ChttpSession::readResponse(DOMString& reply) {
    if (!request_)
        return S_FALSE;
    const auto overLimit = [] {
        // The leading colon joins this to the text failure puts in front: "12004 internal error:
        // reply over the limit of 8388608 bytes".
        return ": reply over the limit of " + std::to_string(replyLimit) + " bytes";
    };
    try {
        std::uint64_t length = 0;
        // Refuses an announced oversize before reading any of it. The count in the loop is still
        // needed for replies that announce no length.
        if (request_->QueryContentLength(length) && length > replyLimit)
            throw CInternetException(ERROR_INTERNET_INTERNAL_ERROR, CallStep::receive,
                                     overLimit() + " (Content-Length " + std::to_string(length) +
                                         ")");
        // Counts this reply's bytes alone, as text already in reply is appended to and not
        // replaced.
        std::size_t appended = 0;
        std::array<char, readSize> buffer;
        for (;;) {
            buffer.fill('\0');
            const std::size_t n = request_->Read(buffer.data(), buffer.size());
            if (n == 0)
                return S_OK;
            // Tested before appending, so no more than replyLimit bytes are added. With full reads
            // of 1000, 8388 of them make 8,388,000 bytes; the next would make 8,389,000 and is
            // thrown away with the rest.
            appended += n;
            if (appended > replyLimit)
                throw CInternetException(ERROR_INTERNET_INTERNAL_ERROR, CallStep::receive,
                                         overLimit());
            reply.append(buffer.data(), n);
        }
    } catch (const CInternetException& e) {
        // A failed read leaves no partial text, and also drops whatever reply held before the
        // call.
        reply.clear();
        return failure(e, CallStep::receive);
    }
}

HRESULT ChttpSession::closeRequest() {
    // Closing twice is harmless: with no request open this does nothing and answers S_OK.
    if (request_) {
        request_->Close();
        request_.reset();
    }
    return S_OK;
}

HRESULT ChttpSession::closeConnection() {
    if (const HRESULT result = closeRequest(); result != S_OK)
        return result;
    if (connection_) {
        connection_->Close();
        connection_.reset();
    }
    return S_OK;
}

} // namespace CMHTTP_TolvicNet
