#pragma once
// WinINet's proxy bypass lists, for clients that have no such list of
// their own.

#include <string>

namespace CMHTTP_TolvicNet {

// True when host is on list: entries separated by ';' or blanks, compared
// without regard to case, "*" matching any run of characters; "<local>"
// matches host names without a dot.
bool bypassesProxy(const std::string& list, const std::string& host);

} // namespace CMHTTP_TolvicNet
