/*
 * Replays a captured request as a libcurl POST and reads the reply into a media-type table. The
 * constructor turns the capture into a URL, a body and a header list once, and each query() sends
 * them with a new handle. The reply gathers in a string and goes to reader_ only after a complete
 * exchange with status 200. The object owns the header list, which libcurl uses without copying,
 * and frees it in the destructor.
 */
#include "bench/compare/CurlReferenceClient.h"

#include <strings.h>

#include <memory>

namespace kovrin::bench {

namespace {

// libcurl may call this several times for one reply, with data that has no terminating zero.
// Returning anything but the full byte count would abort the transfer.
std::size_t append(char* data, std::size_t size, std::size_t count, void* reply) {
    static_cast<std::string*>(reply)->append(data, size * count);
    return size * count;
}

// libcurl writes these itself from the URL and the body.
bool curlWrites(const std::string& name) {
    return strcasecmp(name.c_str(), "Host") == 0 || strcasecmp(name.c_str(), "Content-Length") == 0;
}

bool among(const CapturedRequest& request, const char* name) {
    for (const auto& header : request.headers)
        if (strcasecmp(header.first.c_str(), name) == 0)
            return true;
    return false;
}

} // namespace

// A line with nothing after the colon, such as "Expect:", tells libcurl to leave that header out.
CurlReferenceClient::CurlReferenceClient(const std::string& address, const CapturedRequest& request,
                                         std::uint32_t codePage)
    : url_("http://" + address + request.target), body_(request.body), reader_(codePage) {
    for (const auto& [name, value] : request.headers)
        if (!curlWrites(name))
            headers_ = curl_slist_append(headers_, (name + ": " + value).c_str());
    // Nor the lines libcurl adds of its own accord, unless the library
    // sends them too.
    for (const char* own : {"Accept", "Expect"})
        if (!among(request, own))
            headers_ = curl_slist_append(headers_, (std::string(own) + ":").c_str());
}

CurlReferenceClient::~CurlReferenceClient() {
    curl_slist_free_all(headers_);
}

std::optional<front::MediaTypeTable> CurlReferenceClient::query() {
    const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> easy(curl_easy_init(),
                                                                   curl_easy_cleanup);
    if (!easy)
        return std::nullopt;
    std::string reply;
    curl_easy_setopt(easy.get(), CURLOPT_URL, url_.c_str());
    // An empty string turns off proxies, including one named in the environment.
    curl_easy_setopt(easy.get(), CURLOPT_PROXY, "");
    // Makes the request a POST. libcurl keeps only the pointer, so body_ must stay unchanged
    // during the transfer; the explicit size lets it hold zero bytes.
    curl_easy_setopt(easy.get(), CURLOPT_POSTFIELDS, body_.data());
    curl_easy_setopt(easy.get(), CURLOPT_POSTFIELDSIZE, static_cast<long>(body_.size()));
    curl_easy_setopt(easy.get(), CURLOPT_HTTPHEADER, headers_);
    curl_easy_setopt(easy.get(), CURLOPT_WRITEFUNCTION, append);
    curl_easy_setopt(easy.get(), CURLOPT_WRITEDATA, &reply);
    curl_easy_setopt(easy.get(), CURLOPT_TIMEOUT, 10L);
    // Keeps the timeout from using signals, which would be a hazard with several threads.
    curl_easy_setopt(easy.get(), CURLOPT_NOSIGNAL, 1L);
    long status = 0;
    if (curl_easy_perform(easy.get()) != CURLE_OK ||
        curl_easy_getinfo(easy.get(), CURLINFO_RESPONSE_CODE, &status) != CURLE_OK || status != 200)
        return std::nullopt;
    return reader_.read(reply);
}

} // namespace kovrin::bench
