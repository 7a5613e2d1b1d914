#pragma once
// What kovrin-query prints for one device: a JSON object on one line, or a
// block of a readable table.

#include "DeviceQuery.h"
#include "HostCharset.h"

#include <string>

namespace kovrin::cli {

// {"address":..,"code":..,"result":..,"generation":..,"operationSupported":..,
//  "mediaTypes":[{"name":{"hex":..,"text":..},"displayName":{..}}],"seconds":..}
// and a newline: hex holds the host's bytes, text those bytes read back
// with charset, as UTF-8.
std::string answerJson(const DeviceAnswer& answer, const HostCharset& charset);

// The device's line with its answer code and name, then one line for each
// media type found: name and display name, read back with charset.
std::string answerTable(const DeviceAnswer& answer, const HostCharset& charset);

} // namespace kovrin::cli
