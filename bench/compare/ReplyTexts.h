#pragma once
// The replies the comparisons run on, made once per process and kept: the
// usual get_attributes reply compact or pretty-printed, and the deep one.

#include <cstddef>
#include <string>

namespace kovrin::bench {

// shape: "compact", "pretty" or "deep".
const std::string& replyText(const std::string& shape, std::size_t mediaTypes);

} // namespace kovrin::bench
