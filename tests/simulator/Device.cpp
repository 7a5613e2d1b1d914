/*
 * Answers SOAP requests in the place of a device, well or badly as its mode steps tell it. A
 * request passes from answer to deviceReply, which checks path, method and SOAPAction, picks the
 * step due for the local address it came in on, and has modeReply build the reply. Taken carries
 * the chosen mode and the asked names back to answer for the log line. One mutex guards the mode
 * table and the request counts and also keeps log lines whole; it is not held while a reply is
 * built.
 */
#include "Device.h"

#include "DeviceReplies.h"
#include "JsonText.h"

#include <optional>

namespace kovrin::simulator {

namespace {

constexpr const char* kXml = "text/xml; charset=utf-8";

test::Reply xmlReply(int status, std::string body) {
    return test::Reply::canned(status, std::move(body), {{"Content-Type", kXml}});
}

// The target must equal the service path exactly, so one with a query string finds nothing and
// leads to the 404.
std::optional<Generation> generationAt(const std::string& target) {
    for (const Generation g : {Generation::attributes, Generation::information})
        if (target == serviceOf(g).path)
            return g;
    return std::nullopt;
}

// The length check keeps a lone quote, which is both first and last character, from being cut with
// a length below zero.
std::string unquoted(std::string value) {
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        return value.substr(1, value.size() - 2);
    return value;
}

// Modes that stall, drip or break off start from the complete good reply and only change how it is
// sent.
test::Reply modeReply(const ModeStep& step, Generation generation,
                      const std::vector<std::string>& names, const std::vector<MediaType>& media) {
    const auto ok = [&](const std::vector<MediaType>& list) {
        return xmlReply(200, responseEnvelope(generation, "ok", names, list));
    };
    const auto half = [](const test::Reply& reply) { return reply.bodySize() / 2; };
    switch (step.mode) {
    case Mode::ok:
        return ok(media);
    case Mode::fault:
        return xmlReply(500, faultEnvelope("SOAP-ENV:Server", "the device cannot take requests"));
    case Mode::unsupportedOperation:
        // A refused operation is still HTTP 200; the refusal stands in the envelope's result code.
        return xmlReply(200, responseEnvelope(generation, "unsupported-operation", names, media));
    case Mode::operationNotAvailable:
        return xmlReply(200, responseEnvelope(generation, "operation-not-available", names, media));
    case Mode::html500:
        return test::Reply::canned(500,
                                   "<html><head><title>500 Internal Server Error</title></head>"
                                   "<body><h1>Internal Server Error</h1></body></html>\n",
                                   {{"Content-Type", "text/html"}});
    case Mode::notXml:
        return test::Reply::canned(200, "device busy, try later\n",
                                   {{"Content-Type", "text/plain"}});
    case Mode::stallHead:
        return std::move(ok(media).stallBeforeHead(step.duration));
    case Mode::stallBody: {
        // Needs a name because the reply is used twice: to measure half its body and to set the
        // stall there.
        test::Reply reply = ok(media);
        return std::move(reply.stallInBody(half(reply), step.duration));
    }
    case Mode::drip:
        return std::move(ok(media).drip(step.duration));
    case Mode::closeMidBody: {
        test::Reply reply = ok(media);
        return std::move(reply.closeInBody(half(reply)));
    }
    case Mode::reset:
        return test::Reply::reset();
    case Mode::huge:
        // Replaces the device's own media list by a generated one of step.count entries.
        return ok(generatedMediaList(step.count));
    }
    return ok(media);
}

} // namespace

Device::Device(std::vector<MediaType> media, ModeSequence modes, std::FILE* log)
    : media_(std::move(media)), defaultModes_(std::move(modes)), log_(log) {}

// The count of requests already seen at the address is kept, so a sequence set after two requests
// goes on at its third step, or its last if it is shorter.
void Device::setModes(const std::string& address, ModeSequence modes) {
    const std::lock_guard lock(mutex_);
    modes_[address] = std::move(modes);
}

// A null log turns logging off. Requests refused before a step was picked are logged too, with
// Taken as it started out.
test::Reply Device::answer(const test::RecordedRequest& request) {
    Taken taken;
    test::Reply reply = deviceReply(request, taken);
    if (log_ != nullptr) {
        std::string names;
        for (const std::string& name : taken.names)
            names += (names.empty() ? "" : ",") + cli::jsonString(name);
        const std::string line =
            "{\"local\":" +
            cli::jsonString(request.local.address + ":" + std::to_string(request.local.port)) +
            ",\"method\":" + cli::jsonString(request.method) +
            ",\"target\":" + cli::jsonString(request.target) +
            ",\"soapAction\":" + cli::jsonString(request.header("SOAPAction")) +
            ",\"bodyBytes\":" + std::to_string(request.body.size()) + ",\"names\":[" + names +
            "],\"mode\":" + cli::jsonString(taken.mode) + "}\n";
        // Taken only for the write, so lines from requests answered at the same time do not mix;
        // the flush lets a reader of the log see each line at once.
        const std::lock_guard lock(mutex_);
        std::fputs(line.c_str(), log_);
        std::fflush(log_);
    }
    return reply;
}

test::Reply Device::deviceReply(const test::RecordedRequest& request, Taken& taken) {
    const std::optional<Generation> generation = generationAt(request.target);
    if (!generation)
        return test::Reply::canned(404, "no such service\n", {{"Content-Type", "text/plain"}});
    if (request.method != "POST")
        return test::Reply::canned(405, "", {{"Allow", "POST"}});
    // The header may carry its value with or without the double quotes.
    if (unquoted(request.header("SOAPAction")) != serviceOf(*generation).soapAction)
        return xmlReply(500, faultEnvelope("SOAP-ENV:Client", "SOAPAction does not match"));

    // Copied out under the lock, so that setModes may replace the sequence while the reply is
    // being built.
    ModeStep step;
    {
        const std::lock_guard lock(mutex_);
        // find and not [], which would add an empty sequence for an address that has none of its
        // own.
        const auto own = modes_.find(request.local.address);
        const ModeSequence& modes = own == modes_.end() ? defaultModes_ : own->second;
        // Counts per address even when the default modes apply, so each address runs through them
        // from the first step. Requests refused above use up no step.
        const std::size_t seen = requestsSeen_[request.local.address]++;
        // The last step repeats for ever: with two steps, requests 0, 1, 2 and 3 take steps 0, 1,
        // 1 and 1. A sequence needs at least one step.
        step = modes[std::min(seen, modes.size() - 1)];
    }
    taken.mode = modeName(step.mode);
    taken.names = askedNames(*generation, request.body);
    return modeReply(step, *generation, taken.names, media_);
}

} // namespace kovrin::simulator
