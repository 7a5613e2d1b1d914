#pragma once
// How a simulated device misbehaves, request by request.

#include "Reply.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kovrin::simulator {

enum class Mode {
    ok,
    fault,                 // a SOAP Fault in the Body, status 500
    unsupportedOperation,  // result-code "unsupported-operation"
    operationNotAvailable, // result-code "operation-not-available"
    html500,               // an HTML error page, status 500
    notXml,                // a 200 whose body is plain text
    stallHead,             // silence before the head (for `duration`)
    stallBody,             // silence half way through the body
    drip,                  // the body a byte at a time, `duration` apart
    closeMidBody,          // the connection closed half way through the body
    reset,                 // the connection reset once the request is read
    huge,                  // "ok" with `count` generated media types
};

struct ModeStep {
    Mode mode = Mode::ok;
    test::Duration duration = test::forever; // stalls; drip: the pause per byte
    std::size_t count = 0;                   // huge
};

// "MODE[=VALUE]", VALUE the milliseconds of a stall or drip or the count
// of huge. Throws std::invalid_argument for anything else.
ModeStep parseMode(const std::string& text);

// The mode names, for the help text.
std::string modeNames();

// The modes a device goes through: one per request, the last one kept.
using ModeSequence = std::vector<ModeStep>;

// "MODE[,MODE...]".
ModeSequence parseModeSequence(const std::string& text);

const char* modeName(Mode mode);

} // namespace kovrin::simulator
