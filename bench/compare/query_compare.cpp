// A whole media-type query over loopback: the exported object (libkovrin.so
// loaded as a host loads it) beside the libcurl + libxml2 + iconv reference
// client, both asking a kovrin-simulator that serves 10,000 media types on
// 127.0.10.1 (and 127.0.10.1 to 127.0.10.8 for the threaded case, one
// device per thread) at port 80; compare.py starts the simulator. Port 80
// needs root, or a network namespace of one's own (unshare -rn).
//
//   query/10000/SIDE            one query at a time
//   query-threads/10000/SIDE    N objects (N clients) on N threads
//
// The reference sends what the library sends: at the start the library's
// query is captured on 127.0.10.100:80 and its body and header lines are
// replayed. See bench/support/ComparedWork.h for the flags.

#include "Library.h"
#include "TestServer.h"
#include "bench/compare/CurlReferenceClient.h"
#include "bench/support/ComparedWork.h"

#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <libxml/parser.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>

namespace {

using namespace kovrin;
using bench::Case;
using bench::Work;

constexpr std::size_t kMediaTypes = 10000;
constexpr std::uint32_t kCodePage = 932;
const char* const kNames[] = {"media-type-defined", ""};
const char* const kCaptureAddress = "127.0.10.100";

std::string deviceAddress(int thread) {
    return "127.0.10." + std::to_string(1 + thread);
}

// Each object keeps the library loaded: objects cached by the benchmarks
// outlive any static of this file.
std::shared_ptr<Kovrinel> objectFor(const std::string& address) {
    static const auto library = std::make_shared<const cli::Library>(KOVRIN_LIBRARY);
    const std::shared_ptr<Kovrinel> object(library->create().release(),
                                           [held = library](Kovrinel* o) { delete o; });
    in_addr device{};
    inet_pton(AF_INET, address.c_str(), &device);
    object->setDeviceAddress(device.s_addr);
    return object;
}

// The request the library's query sends, as a device receives it.
const bench::CapturedRequest& libraryRequest() {
    static const bench::CapturedRequest captured = [] {
        test::TestServer server;
        server.start(kCaptureAddress, 80);
        objectFor(kCaptureAddress)->getMediaTypesByAttributes(kNames);
        const auto requests = server.requests();
        if (requests.empty())
            throw std::runtime_error("the library's request was not captured");
        bench::CapturedRequest request{requests[0].target, {}, requests[0].body};
        std::string lines;
        for (const auto& [name, value] : requests[0].headers) {
            request.headers.emplace_back(name, value);
            lines += "\n  " + name + ": " + value;
        }
        std::fprintf(stderr, "the reference replays POST %s, %zu body bytes, and%s\n",
                     request.target.c_str(), request.body.size(), lines.c_str());
        return request;
    }();
    return captured;
}

void queryWith(Kovrinel& object) {
    if (object.getMediaTypesByAttributes(kNames) != KOVRIN_OK)
        throw std::runtime_error("the library's query failed: is the simulator running?");
}

front::MediaTypeTable queryWith(bench::CurlReferenceClient& client) {
    auto table = client.query();
    if (!table)
        throw std::runtime_error("the reference query failed: is the simulator running?");
    return std::move(*table);
}

Case queryCase(const char* work, std::vector<int> threads) {
    Case c;
    c.name = std::string(work) + "/" + std::to_string(kMediaTypes);
    c.mediaTypes = kMediaTypes;
    c.threads = std::move(threads);
    c.realTime = true;
    c.sides = {
        {"kovrin",
         [](int thread) {
             const auto object = objectFor(deviceAddress(thread));
             return Work{[object] { queryWith(*object); }, {}};
         }},
        {"libcurl",
         [](int thread) {
             const auto client = std::make_shared<bench::CurlReferenceClient>(
                 deviceAddress(thread), libraryRequest(), kCodePage);
             return Work{[client] { benchmark::DoNotOptimize(queryWith(*client)); }, {}};
         }},
    };
    // The host reads records by name only: every record of the reference's
    // table must be the object's too.
    c.sameWork = [] {
        const auto object = objectFor(deviceAddress(0));
        queryWith(*object);
        bench::CurlReferenceClient client(deviceAddress(0), libraryRequest(), kCodePage);
        const front::MediaTypeTable table = queryWith(client);
        if (table.size() != kMediaTypes)
            return false;
        for (const auto& [name, record] : table) {
            const MediaTypeRecord ours = object->getMediaType(name.c_str());
            if (std::memcmp(&ours, &record, sizeof record) != 0)
                return false;
        }
        return true;
    };
    return c;
}

} // namespace

int main(int argc, char** argv) {
    // The object takes the host's code page from here.
    setenv("KOVRIN_CODE_PAGE", std::to_string(kCodePage).c_str(), 1);
    curl_global_init(CURL_GLOBAL_DEFAULT);
    xmlInitParser();
    const int status = bench::compareMain(
        argc, argv, {queryCase("query", {1}), queryCase("query-threads", {1, 2, 4, 8})});
    xmlCleanupParser();
    curl_global_cleanup();
    return status;
}
