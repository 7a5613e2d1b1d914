#pragma once
// The platform's internet client as the HTTP sessions use it: an internet
// session, an HTTP connection made from it, an HTTP request made from that,
// and an exception carrying a WinINet error number. The classes keep the
// shape and numbering of WinINet's; each backend file (libcurl today)
// defines their State and their operations, so the sessions do not change
// with the backend.

#include "http/CallReport.h"

#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <utility>

namespace CMHTTP_TolvicNet {

// WinINet error numbers that the backends answer.
enum InternetError : std::uint32_t {
    ERROR_INTERNET_TIMEOUT = 12002,
    ERROR_INTERNET_INTERNAL_ERROR = 12004,
    ERROR_INTERNET_NAME_NOT_RESOLVED = 12007,
    ERROR_INTERNET_CANNOT_CONNECT = 12029,
    ERROR_INTERNET_CONNECTION_ABORTED = 12030,
    ERROR_INTERNET_CONNECTION_RESET = 12031,
    ERROR_INTERNET_SEC_CERT_DATE_INVALID = 12037,
    ERROR_INTERNET_SEC_CERT_CN_INVALID = 12038,
    ERROR_INTERNET_INVALID_CA = 12045,
    ERROR_HTTP_INVALID_SERVER_RESPONSE = 12152,
    ERROR_INTERNET_SECURITY_CHANNEL_ERROR = 12157,
};

// Access types of an internet session.
enum InternetAccess : std::uint32_t {
    INTERNET_OPEN_TYPE_PRECONFIG = 0, // the system's settings
    INTERNET_OPEN_TYPE_DIRECT = 1,
    INTERNET_OPEN_TYPE_PROXY = 3,
};

// Request flags.
constexpr std::uint32_t INTERNET_FLAG_SECURE = 0x00800000;
constexpr std::uint32_t INTERNET_FLAG_IGNORE_CERT_DATE_INVALID = 0x00002000;
constexpr std::uint32_t INTERNET_FLAG_IGNORE_CERT_CN_INVALID = 0x00001000;

// Request options (32-bit values; time-outs in milliseconds, 0 or
// 0xFFFFFFFF for no limit).
enum InternetOption : std::uint32_t {
    INTERNET_OPTION_CONNECT_TIMEOUT = 2,
    INTERNET_OPTION_SEND_TIMEOUT = 5,
    INTERNET_OPTION_RECEIVE_TIMEOUT = 6,
    INTERNET_OPTION_DATA_SEND_TIMEOUT = 7,
    INTERNET_OPTION_DATA_RECEIVE_TIMEOUT = 8,
    INTERNET_OPTION_SECURITY_FLAGS = 31,
};

// Security flags (option 31). Setting the option adds what it allows to
// what the request flags allow; it never takes a request flag back.
constexpr std::uint32_t SECURITY_FLAG_IGNORE_UNKNOWN_CA = 0x00000100;
constexpr std::uint32_t SECURITY_FLAG_IGNORE_CERT_CN_INVALID = 0x00001000;
constexpr std::uint32_t SECURITY_FLAG_IGNORE_CERT_DATE_INVALID = 0x00002000;

// A backend that knows the step where the error happened, and more about it
// than the number says (the time-out that ran out, the system's error),
// passes them on for the call's report.
class CInternetException : public std::exception {
public:
    explicit CInternetException(std::uint32_t error, CallStep step = CallStep::none,
                                std::string detail = {})
        : error_(error), step_(step), detail_(std::move(detail)) {}
    std::uint32_t errorNumber() const noexcept { return error_; }
    CallStep step() const noexcept { return step_; }
    // Follows the number's name: " after 10000 ms", ": Too many open files".
    const std::string& detail() const noexcept { return detail_; }
    const char* what() const noexcept override { return "internet error"; }

private:
    std::uint32_t error_;
    CallStep step_;
    std::string detail_;
};

class CHttpFile;
class CHttpConnection;

class CInternetSession {
public:
    // The agent text becomes the User-Agent line of every request. proxy and
    // bypass are read with INTERNET_OPEN_TYPE_PROXY only; bypass is a
    // WinINet list (entries split by ';' or blanks, "*" wildcards,
    // "<local>" for host names without a dot). Throws CInternetException
    // when the session cannot be opened.
    CInternetSession(const std::string& agent, std::uint32_t context, std::uint32_t access,
                     const std::string& proxy, const std::string& bypass, std::uint32_t flags);
    virtual ~CInternetSession();
    CInternetSession(const CInternetSession&) = delete;
    CInternetSession& operator=(const CInternetSession&) = delete;

    // Touches no network: the connection is made when a request is sent.
    std::unique_ptr<CHttpConnection> GetHttpConnection(const std::string& server,
                                                       std::uint32_t flags, std::uint16_t port);

    struct State;

private:
    std::shared_ptr<const State> state_;
};

class CHttpConnection {
public:
    ~CHttpConnection();
    CHttpConnection(const CHttpConnection&) = delete;
    CHttpConnection& operator=(const CHttpConnection&) = delete;

    // Null when version is neither "HTTP/1.1" nor "HTTP/1.0".
    std::unique_ptr<CHttpFile> OpenRequest(const std::string& verb, const std::string& objectPath,
                                           std::uint32_t context, const std::string& version,
                                           std::uint32_t flags);
    void Close();

    struct State;
    explicit CHttpConnection(std::shared_ptr<const State> state);

private:
    std::shared_ptr<const State> state_;
};

class CHttpFile {
public:
    ~CHttpFile();
    CHttpFile(const CHttpFile&) = delete;
    CHttpFile& operator=(const CHttpFile&) = delete;

    bool QueryOption(std::uint32_t option, std::uint32_t& value) const;
    bool SetOption(std::uint32_t option, std::uint32_t value);
    // Connects, sends the request line, the header lines and the body, and
    // receives the reply's status line and header lines. Throws
    // CInternetException.
    void SendRequest(const std::string& headers, const std::string& body);
    // Up to size bytes of the reply body; fewer only at its end, 0 after it.
    // Throws CInternetException.
    std::size_t Read(char* buffer, std::size_t size);
    // The reply's Content-Length, once SendRequest is through; false when
    // the reply gives none.
    bool QueryContentLength(std::uint64_t& length) const;
    // The reply's status code and reason phrase, once SendRequest is
    // through.
    bool QueryStatus(std::uint32_t& code, std::string& text) const;
    void Close();

    struct State;
    explicit CHttpFile(std::unique_ptr<State> state);

private:
    std::unique_ptr<State> state_;
};

} // namespace CMHTTP_TolvicNet
