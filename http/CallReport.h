#pragma once
// Why a device call failed, for a caller that asks: a tool reporting on
// each device, or the library's log. Nothing is recorded, and nothing
// costs beyond one thread-local read, unless the calling thread watches
// with a CallWatch. The answer codes stay as they are either way.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace CMHTTP_TolvicNet {

// The steps of a query, in the order it takes them.
enum class CallStep {
    none,
    connect,
    send,
    receive,
    httpStatus,
    xml,
    soapFault,
    resultCode,
    mediaList,
};

// "connect", "send", "receive", "http status", "xml", "soap fault",
// "result code", "media list"; "" for none.
const char* stepName(CallStep step);

// The WinINet number with its name: "12002 time-out".
std::string internetErrorText(std::uint32_t error);

struct CallReport {
    using Clock = std::chrono::steady_clock;

    // Where the query failed and what happened there; the last failure
    // recorded is the one that ended the query.
    CallStep step = CallStep::none;
    std::string detail;
    // The last reply's status code and reason phrase; 0 before a head
    // arrived.
    std::uint32_t status = 0;
    std::string statusText;
    // When set, no wait of a call on this thread goes past it, whatever
    // the per-wait time-outs allow: the deadline of a whole query.
    std::optional<Clock::time_point> deadline;
    std::chrono::milliseconds deadlineLength{0};

    void fail(CallStep at, std::string why);
    // Nothing failed: a new query, or one that answered after all.
    void clear() noexcept { fail(CallStep::none, {}); }
    // "receive: 12002 time-out after 10000 ms"; "" while nothing failed.
    std::string text() const;
    // True once a head with a status outside 2xx arrived.
    bool statusFailed() const { return status != 0 && (status < 200 || status > 299); }
};

// The report the calls on this thread fill; null while none watches.
CallReport* watchingReport() noexcept;

// Makes report the calling thread's for the life of the watch.
class CallWatch {
public:
    explicit CallWatch(CallReport& report) noexcept;
    ~CallWatch();
    CallWatch(const CallWatch&) = delete;
    CallWatch& operator=(const CallWatch&) = delete;

private:
    CallReport* previous_;
};

} // namespace CMHTTP_TolvicNet
