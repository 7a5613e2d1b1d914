#pragma once
// One device's query as kovrin-query runs it: the library's own query code,
// linked in, with a state of its own for each device; or through a loaded
// library, as a host sees the device.

#include "Library.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kovrin::cli {

enum class Generation { attributes, information, automatic };

struct QueryOptions {
    Generation generation = Generation::automatic;
    // The names to ask for; empty: each generation's name for its media list.
    std::vector<std::string> names;
    // The host code page whose bytes the media types are given in; none:
    // the device's own text (UTF-8) as it sent it.
    std::optional<std::uint32_t> codePage;
    // Bounds each device's whole query, however slowly it answers.
    std::chrono::milliseconds timeout{30000};
    // Through a loaded library only: the media-type names looked up after
    // the query, since the host interface reads records by name alone.
    std::vector<std::string> mediaNames;
};

// A media type's texts: as the device sent them, or the bytes of a host's
// record in its code page.
struct MediaTypeBytes {
    std::string name;
    std::string displayName;
};

struct DeviceAnswer {
    std::uint32_t address = 0; // host byte order
    std::int32_t code = 0;
    bool operationSupported = true;
    Generation generation = Generation::attributes; // the one that answered
    std::vector<MediaTypeBytes> mediaTypes;
    // Why the query failed; "" when it answered 0, or when only the
    // answer code is known (through a loaded library).
    std::string reason;
    double seconds = 0;
};

// "get_attributes" or "get_information".
const char* operationName(Generation generation);

// The device's answer from the library's query code: every media type of
// the reply in the device's order, and the reason of a failure. Automatic
// asks over get_attributes and, when the device says the operation is
// unsupported or answers with a SOAP Fault, over get_information.
DeviceAnswer queryDevice(std::uint32_t address, const QueryOptions& options);

// The same through a new access object of library: the records a host
// finds under options.mediaNames, in that order; automatic falls back when
// the object's flag is cleared.
DeviceAnswer queryThroughLibrary(const Library& library, std::uint32_t address,
                                 const QueryOptions& options);

// Well-known media-type names (the PWG media-type keywords and common
// vendor forms of them), the default of QueryOptions::mediaNames.
const std::vector<std::string>& knownMediaNames();

} // namespace kovrin::cli
