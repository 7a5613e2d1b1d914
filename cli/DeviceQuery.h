#pragma once
// One device's query as a host runs it, through an access object of the
// library, and what the host could read back afterwards.

#include "kovrin/kovrin.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kovrin::cli {

enum class Generation { attributes, information, automatic };

struct QueryOptions {
    Generation generation = Generation::automatic;
    // The names to ask for; empty: each generation's name for its media list.
    std::vector<std::string> names;
    // The media-type names looked up after the query. The host interface
    // reads records by name only, so these are what a table can show.
    std::vector<std::string> mediaNames;
};

struct DeviceAnswer {
    std::uint32_t address = 0; // host byte order
    std::int32_t code = 0;
    bool operationSupported = true;
    Generation generation = Generation::attributes; // the one that answered
    std::vector<MediaTypeRecord> mediaTypes;        // found, in the order looked up
    double seconds = 0;
};

// "get_attributes" or "get_information".
const char* operationName(Generation generation);

// Runs the query on object. Automatic asks over get_attributes and, when the
// device answers that the operation is unsupported, over get_information.
DeviceAnswer queryDevice(Kovrinel& object, std::uint32_t address, const QueryOptions& options);

// Well-known media-type names (the PWG media-type keywords and common
// vendor forms of them), the default of QueryOptions::mediaNames.
const std::vector<std::string>& knownMediaNames();

} // namespace kovrin::cli
