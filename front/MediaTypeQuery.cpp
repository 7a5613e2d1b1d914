/*
 * Turns a list of names into an XML request, passes it to the supplied call and has the reply read
 * into a verdict and a table. The request is built once and sent a second time only if the first
 * reply says the operation is not available yet. Exceptions from any of these steps end in the
 * outermost function as a failed answer.
 */
#include "front/MediaTypeQuery.h"

namespace kovrin::front {

namespace R1 = rezaz_GrendTolvicNet_R1;

namespace {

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
                      const DeviceCall& call, std::uint32_t codePage) {
    if (names == nullptr)
        return {};
    const std::string body = requestBody(generation, names);
    R1::SmartPtr<R1::INode> reply;
    // Any code other than S_OK, S_FALSE included, fails without reading the reply.
    if (call(body, generation.operation, generation.servicePath, &reply) != R1::S_OK)
        return {};
    MediaTypeAnswer answer = readReply(reply, generation, codePage, true);
    if (answer.verdict != ReplyVerdict::notAvailable)
        return answer;

    // Lets go of the first reply, so the second call starts with an empty result.
    reply = nullptr;
    if (call(body, generation.operation, generation.servicePath, &reply) != R1::S_OK)
        return {};
    answer = readReply(reply, generation, codePage, false);
    // After the repeat, a second "not available" or a refusal is reported as a plain failure.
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
                                const DeviceCall& call, std::uint32_t codePage) {
    try {
        return query(generation, names, call, codePage);
    } catch (...) {
        return {};
    }
}

} // namespace kovrin::front
