#pragma once
// Endpoint URLs in RFC 2396's generic syntax: scheme "://" [userinfo "@"]
// host [":" port] [abs_path] ["?" query] ["#" fragment].

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace CMSoap_TolvicNat_R2 {

struct Url {
    std::string scheme;
    // A host name or a dotted IPv4 address, as written.
    std::string host;
    // 0 when the URL names none.
    std::uint16_t port = 0;
    // The abs_path without query and fragment; "" when there is none.
    std::string path;
};

// Nothing unless the whole text is such a URL. A port above 65535 does not
// fit the connection and makes the URL invalid rather than wrapping around.
// IPv6 literals are not part of RFC 2396 and are refused.
std::optional<Url> parseUrl(std::string_view text);

} // namespace CMSoap_TolvicNat_R2
