#pragma once
// The media types a simulated device holds.

#include <string>
#include <vector>

namespace kovrin::simulator {

struct MediaType {
    std::string name;        // UTF-8
    std::string displayName; // UTF-8
};

// Two dozen media types as a device sold in several markets lists them:
// keywords and vendors' own names, display names in Japanese, Chinese and
// accented Latin.
const std::vector<MediaType>& defaultMediaList();

// A JSON file: an array of objects with "name" and "displayName" strings.
// Throws std::runtime_error naming the file and the fault.
std::vector<MediaType> loadMediaList(const std::string& path);

// count media types "media-1" ... with display names in Japanese and Latin.
std::vector<MediaType> generatedMediaList(std::size_t count);

} // namespace kovrin::simulator
