#pragma once
// The reference client of the whole query: what a host without the library
// writes, libcurl for the exchange and the libxml2 + iconv reference for
// the reply. It sends the request the library's query sends, byte for
// byte: the same body, the same header lines.

#include "bench/support/Libxml2ReplyReading.h"
#include "front/MediaTypeTable.h"

#include <curl/curl.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kovrin::bench {

struct CapturedRequest {
    std::string target; // "/tolvic-mfp-srv"
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
};

class CurlReferenceClient {
public:
    CurlReferenceClient(const std::string& address, const CapturedRequest& request,
                        std::uint32_t codePage);
    ~CurlReferenceClient();
    CurlReferenceClient(const CurlReferenceClient&) = delete;
    CurlReferenceClient& operator=(const CurlReferenceClient&) = delete;

    // One exchange on a connection of its own, as each query of the
    // library makes one; the table of an "ok" reply, nothing otherwise.
    std::optional<front::MediaTypeTable> query();

private:
    std::string url_;
    std::string body_;
    curl_slist* headers_ = nullptr;
    Libxml2ReplyReader reader_;
};

} // namespace kovrin::bench
