#pragma once
// The behaviour of simulated devices: each request answered as a device of
// either generation answers it, in the mode its address is given, and
// logged as one JSON line.

#include "MediaList.h"
#include "Modes.h"
#include "TestServer.h"

#include <cstdio>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace kovrin::simulator {

class Device {
public:
    // log: where each request's JSON line goes; null for none.
    Device(std::vector<MediaType> media, ModeSequence modes, std::FILE* log);

    // The modes of the device at address, in place of the default ones.
    void setModes(const std::string& address, ModeSequence modes);

    // The answer to request; safe to call from several threads.
    test::Reply answer(const test::RecordedRequest& request);

private:
    // What the log says of a request beyond what it received.
    struct Taken {
        std::string mode = "-";
        std::vector<std::string> names;
    };
    test::Reply deviceReply(const test::RecordedRequest& request, Taken& taken);

    const std::vector<MediaType> media_;
    const ModeSequence defaultModes_;
    std::map<std::string, ModeSequence> modes_; // by address
    std::FILE* const log_;

    std::mutex mutex_;
    std::map<std::string, std::size_t> requestsSeen_; // by address
};

} // namespace kovrin::simulator
