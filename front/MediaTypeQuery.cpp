#include "front/MediaTypeQuery.h"

#include "http/CallReport.h"

#include <cstdio>

namespace kovrin::front {

namespace R1 = rezaz_GrendTolvicNet_R1;
using CMHTTP_TolvicNet::CallStep;
using CMHTTP_TolvicNet::watchingReport;

namespace {

// A call that failed before the HTTP layer had anything to say: no
// session, a request that is not XML.
void reportFailedCall(R1::HRESULT hr) {
    if (auto* report = watchingReport(); report && report->step == CallStep::none) {
        char code[sizeof "0x12345678"];
        std::snprintf(code, sizeof code, "0x%08X", static_cast<unsigned>(hr));
        report->fail(CallStep::send, std::string("the call answered ") + code);
    }
}

// Why the query stopped at an exception of the call: before any reply
// came, the session could not be made; after one, it could not be loaded.
// The report goes without it when even that cannot be said.
void reportException(const char* what) noexcept {
    try {
        auto* report = watchingReport();
        if (report == nullptr || report->step != CallStep::none)
            return;
        if (report->status == 0)
            report->fail(CallStep::connect, std::string("the session cannot be made: ") + what);
        else
            report->fail(CallStep::xml, std::string("the reply cannot be loaded: ") + what);
    } catch (...) {
    }
}

// Works in one pass over the input, so the '&' of an entity it has just written is not escaped
// again. Quotes stay as they are, because the result is used as element content, not in
// attributes.
void appendEscaped(std::string& out, const char* text) {
    for (; *text; ++text) {
        switch (*text) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        default:
            out += *text;
        }
    }
}

// Content goes in as it is: the caller passes either escaped text or finished elements.
std::string element(const char* name, const std::string& content) {
    return std::string("<") + name + ">" + content + "</" + name + ">";
}

MediaTypeAnswer query(const QueryGeneration& generation, const char* const* names,
                      const DeviceCall& call, std::uint32_t codePage, MediaTypeForm form) {
    if (names == nullptr)
        return {};
    const std::string body = requestBody(generation, names);
    R1::SmartPtr<R1::INode> reply;
    R1::HRESULT hr = call(body, generation.operation, generation.servicePath, &reply);
    if (hr != R1::S_OK) {
        reportFailedCall(hr);
        return {};
    }
    MediaTypeAnswer answer = readReply(reply, generation, codePage, true, form);
    if (answer.verdict != ReplyVerdict::notAvailable)
        return answer;

    reply = nullptr;
    // The first reply's "operation-not-available" is no reason any more.
    if (auto* report = watchingReport())
        report->clear();
    hr = call(body, generation.operation, generation.servicePath, &reply);
    if (hr != R1::S_OK) {
        reportFailedCall(hr);
        return {};
    }
    answer = readReply(reply, generation, codePage, false, form);
    if (answer.verdict != ReplyVerdict::accepted)
        answer.verdict = ReplyVerdict::failed;
    return answer;
}

} // namespace

std::string requestBody(const QueryGeneration& generation, const char* const* names) {
    std::string list;
    for (; *names != nullptr && **names != '\0'; ++names) {
        std::string item;
        appendEscaped(item, *names);
        list += element(generation.itemElement, item);
    }
    return element(generation.operation, element(generation.listElement, list));
}

MediaTypeAnswer queryMediaTypes(const QueryGeneration& generation, const char* const* names,
                                const DeviceCall& call, std::uint32_t codePage,
                                MediaTypeForm form) {
    try {
        return query(generation, names, call, codePage, form);
    } catch (const std::exception& e) {
        reportException(e.what());
        return {};
    } catch (...) {
        return {};
    }
}

} // namespace kovrin::front
