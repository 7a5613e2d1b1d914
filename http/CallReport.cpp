/*
 * Keeps one current CallReport per thread and turns what it holds into text. A CallWatch puts a
 * caller's report in place, code further down the call fetches it with watchingReport and records
 * a step and detail with fail, and text joins the two for the reader. The pointer is borrowed: the
 * report belongs to whoever made the watch.
 */
#include "http/CallReport.h"

#include "http/InternetClient.h"

#include <utility>

namespace CMHTTP_TolvicNet {

namespace {

// One per thread, so queries running side by side fill their own reports without a lock.
thread_local CallReport* watching = nullptr;

constexpr std::pair<CallStep, const char*> kStepNames[] = {
    {CallStep::connect, "connect"},
    {CallStep::send, "send"},
    {CallStep::receive, "receive"},
    {CallStep::httpStatus, "http status"},
    {CallStep::xml, "xml"},
    {CallStep::soapFault, "soap fault"},
    {CallStep::resultCode, "result code"},
    {CallStep::mediaList, "media list"},
};

constexpr std::pair<std::uint32_t, const char*> kErrorNames[] = {
    {ERROR_INTERNET_TIMEOUT, "time-out"},
    {ERROR_INTERNET_INTERNAL_ERROR, "internal error"},
    {ERROR_INTERNET_NAME_NOT_RESOLVED, "name not resolved"},
    {ERROR_INTERNET_CANNOT_CONNECT, "cannot connect"},
    {ERROR_INTERNET_CONNECTION_ABORTED, "connection aborted"},
    {ERROR_INTERNET_CONNECTION_RESET, "connection reset"},
    {ERROR_INTERNET_SEC_CERT_DATE_INVALID, "certificate date invalid"},
    {ERROR_INTERNET_SEC_CERT_CN_INVALID, "certificate name invalid"},
    {ERROR_INTERNET_INVALID_CA, "unknown certificate authority"},
    {ERROR_HTTP_INVALID_SERVER_RESPONSE, "invalid server response"},
    {ERROR_INTERNET_SECURITY_CHANNEL_ERROR, "security channel error"},
};

} // namespace

const char* stepName(CallStep step) {
    for (const auto& [known, name] : kStepNames)
        if (known == step)
            return name;
    // CallStep::none has no entry in the table and ends up here.
    return "";
}

std::string internetErrorText(std::uint32_t error) {
    for (const auto& [known, name] : kErrorNames)
        if (known == error)
            return std::to_string(error) + " " + name;
    return std::to_string(error) + " internet error";
}

void CallReport::fail(CallStep at, std::string why) {
    // Overwrites what an earlier failure left.
    step = at;
    detail = std::move(why);
}

std::string CallReport::text() const {
    if (step == CallStep::none)
        return {};
    return std::string(stepName(step)) + ": " + detail;
}

CallReport* watchingReport() noexcept {
    return watching;
}

// Remembering the watch before it lets watches nest; they must end in reverse order, on the thread
// that made them.
CallWatch::CallWatch(CallReport& report) noexcept : previous_(watching) {
    watching = &report;
}

CallWatch::~CallWatch() {
    watching = previous_;
}

} // namespace CMHTTP_TolvicNet
