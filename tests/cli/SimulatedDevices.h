#pragma once
// Simulated devices on loopback port 80, as the tests of the query tool
// meet them, and the library loaded as the tool loads it.

#include "Device.h"
#include "Library.h"
#include "TestServer.h"

#include <string>
#include <vector>

namespace kovrin::test::cli {

class SimulatedDevices {
public:
    SimulatedDevices(std::vector<simulator::MediaType> media,
                     const std::vector<std::string>& addresses,
                     simulator::ModeSequence modes = {simulator::ModeStep{}})
        : device_(std::move(media), std::move(modes), nullptr) {
        std::vector<Listen> listens;
        for (const std::string& address : addresses)
            listens.push_back({Endpoint{address, 80}, std::nullopt});
        server_.setScript([this](const RecordedRequest& r) { return device_.answer(r); });
        server_.start(listens);
    }

    simulator::Device& device() { return device_; }
    TestServer& server() { return server_; }

private:
    simulator::Device device_;
    TestServer server_{4};
};

// The library this build made.
inline const kovrin::cli::Library& library() {
    static const kovrin::cli::Library loaded(KOVRIN_LIBRARY);
    return loaded;
}

// A small media list whose texts show each conversion: ASCII, Japanese,
// accented Latin.
inline const std::vector<simulator::MediaType>& threeMediaTypes() {
    static const std::vector<simulator::MediaType> media = {
        {"plain", "\xE6\x99\xAE\xE9\x80\x9A\xE7\xB4\x99"}, // 普通紙
        {"bond", "Papier \xC3\xA0 lettres"},               // à
        {"labels", "Labels"},
    };
    return media;
}

} // namespace kovrin::test::cli
