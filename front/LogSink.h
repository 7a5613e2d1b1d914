#pragma once
// Where the library's log lines go: the platform's part of KOVRIN_LOG.

#include <string>

namespace kovrin::front {

// Appends line (ending in a newline) to destination, "stderr" or a file
// path, in one write, so that the lines of several threads or processes
// sharing the file never mix. failure: the query the line tells of failed
// (a platform may show failures elsewhere too). Never throws; a line that
// cannot be written is dropped.
void appendLogLine(const char* destination, const std::string& line, bool failure) noexcept;

// The time now, UTC, as "2027-01-01T12:00:00.000Z".
std::string logTime();

} // namespace kovrin::front
