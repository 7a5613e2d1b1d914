#pragma once
// One device's query as a program that reports on devices runs it: the
// query of slots 0 and 5 with an access object of its own, every media type
// as the device sent it, why it failed, and a deadline for the whole query.

#include "front/QueryGeneration.h"
#include "front/ReplyReading.h"

#include <chrono>
#include <cstdint>
#include <string>

namespace kovrin::front {

struct ReportedAnswer {
    // The list form: the table stays empty.
    MediaTypeAnswer answer;
    // The flag of the object after this query alone.
    bool operationSupported = true;
    // The device does not serve the generation: the flag was cleared, or a
    // reply held a SOAP Fault anywhere, which the flag's rule passes over.
    bool refused = false;
    // "receive: 12002 time-out after 10000 ms"; "" after an answer 0.
    std::string reason;
};

// deviceAddress in network byte order. No wait goes past deadline; length
// is what the reason calls it.
ReportedAnswer queryReported(const QueryGeneration& generation, const char* const* names,
                             std::uint32_t deviceAddress,
                             std::chrono::steady_clock::time_point deadline,
                             std::chrono::milliseconds length);

} // namespace kovrin::front
