/*
 * Splits the list into entries and tests the host against each until one matches, every entry but
 * "<local>" serving as an fnmatch pattern.
 */
#include "http/ProxyBypass.h"

#include <boost/algorithm/string/classification.hpp>
#include <boost/algorithm/string/split.hpp>

#include <fnmatch.h>
#include <vector>

namespace CMHTTP_TolvicNet {

bool bypassesProxy(const std::string& list, const std::string& host) {
    std::vector<std::string> entries;
    boost::split(entries, list, boost::is_any_of("; \t\r\n"), boost::token_compress_on);
    for (const std::string& entry : entries) {
        // An empty list, or a separator at either end, still yields an empty entry.
        if (entry.empty())
            continue;
        if (entry == "<local>") {
            if (host.find('.') == std::string::npos)
                return true;
            continue;
        }
        if (fnmatch(entry.c_str(), host.c_str(), FNM_CASEFOLD | FNM_NOESCAPE) == 0)
            return true;
    }
    return false;
}

} // namespace CMHTTP_TolvicNet
