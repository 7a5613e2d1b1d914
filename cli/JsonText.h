#pragma once
// Texts written into JSON output.

#include <string>
#include <string_view>

namespace kovrin::cli {

// text as a JSON string, quotes included: '"', '\' and control characters
// escaped, other bytes as they are.
std::string jsonString(std::string_view text);

} // namespace kovrin::cli
