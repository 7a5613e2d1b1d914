/*
 * Turns the caller's header text into a cleaned list of lines, copies these behind the fixed ones
 * in libcurl's notation, and consults the same list to decide which lines to add at the end.
 */
#include "http/RequestHeaderLines.h"

#include <boost/algorithm/string/predicate.hpp>
#include <boost/algorithm/string/split.hpp>

#include <algorithm>
#include <string_view>

namespace CMHTTP_TolvicNet {

namespace {

constexpr char blanks[] = " \t";

// Blanks may stand between name and colon, but nothing else: "Accept-Language: en" does not count
// as "Accept", because the character after the first six is '-' and not ':'.
bool names(const std::string& line, std::string_view name) {
    if (!boost::istarts_with(line, name))
        return false;
    const std::size_t next = line.find_first_not_of(blanks, name.size());
    return next != std::string::npos && line[next] == ':';
}

} // namespace

std::vector<std::string> requestHeaderLines(const std::string& agent,
                                            const std::string& callerLines,
                                            std::size_t bodyLength) {
    std::vector<std::string> given;
    boost::split(given, callerLines, [](char c) { return c == '\n'; });
    for (std::string& line : given)
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
    // Must follow the removal of '\r', so that a blank line ended by "\r\n" counts as empty too.
    given.erase(std::remove(given.begin(), given.end(), std::string()), given.end());
    const auto gave = [&given](std::string_view name) {
        return std::any_of(given.begin(), given.end(),
                           [name](const std::string& line) { return names(line, name); });
    };

    std::vector<std::string> lines = {"User-Agent: " + agent, "Connection: Keep-Alive",
                                      "Cache-Control: no-cache"};
    for (const std::string& line : given) {
        const std::size_t colon = line.find(':');
        const bool empty = colon != std::string::npos &&
                           line.find_first_not_of(blanks, colon + 1) == std::string::npos;
        // "Accept: " has only blanks after its colon and becomes "Accept;", since libcurl would
        // take it as an order to leave the line out.
        lines.push_back(empty ? line.substr(0, colon) + ";" : line);
    }
    if (!gave("Content-Length"))
        lines.push_back("Content-Length: " + std::to_string(bodyLength));
    for (const char* added : {"Content-Type", "Accept", "Expect"})
        if (!gave(added))
            lines.push_back(std::string(added) + ":");
    return lines;
}

} // namespace CMHTTP_TolvicNet
