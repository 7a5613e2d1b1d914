#pragma once
// The header lines of a request, for a client library that writes the
// request line and Host itself and adds lines of its own unless told not
// to (libcurl's "Name:" leaves a line out, "Name;" sends it empty).

#include <string>
#include <vector>

namespace CMHTTP_TolvicNet {

// User-Agent, Connection and Cache-Control, then the caller's lines as
// given (split at line ends, empty lines dropped), then a Content-Length
// of bodyLength unless the caller gave one, then "leave out" lines for the
// Content-Type, Accept and Expect the library would add.
std::vector<std::string> requestHeaderLines(const std::string& agent,
                                            const std::string& callerLines, std::size_t bodyLength);

} // namespace CMHTTP_TolvicNet
