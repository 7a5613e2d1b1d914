#pragma once
// What kovrin-query prints for one device: a JSON object on one line, or a
// block of a readable table, and the line that sums a run up.

#include "DeviceQuery.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kovrin::cli {

// {"address":..,"code":..,"result":..,"reason":..,"generation":..,
//  "operationSupported":..,"mediaTypes":[{"name":{"hex":..,"text":..},
//  "displayName":{..}}],"seconds":..} and a newline. hex holds the bytes,
// text those bytes as UTF-8: read back from codePage when the bytes are a
// host's, made well-formed when they are the device's own. reason is null
// when there is none.
std::string answerJson(const DeviceAnswer& answer, std::optional<std::uint32_t> codePage);

// The device's line with its answer code, its name and the reason, then
// one line for each media type: name and display name as UTF-8, with the
// control characters of device text escaped so that none reaches the
// terminal.
std::string answerTable(const DeviceAnswer& answer, std::optional<std::uint32_t> codePage);

// "8 devices: 6 answered, 2 failed (1 connect: 12029 cannot connect; ...)",
// the reasons from the most frequent down.
std::string runSummary(const std::vector<std::string>& reasonsOfFailures, std::size_t devices);

// text with C0 controls, DEL and C1 controls escaped: "\x1b", "\u009b".
std::string withoutControls(const std::string& text);

} // namespace kovrin::cli
