#pragma once
// A device service built with gSOAP, a SOAP stack written elsewhere, served
// on a loopback address from a thread of its own while the object lives.
// get_attributes answers "ok" with two media types, or a SOAP Fault (HTTP
// status 500) when one of the names asked for is "fault".

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct soap;

namespace kovrin::test::front {

class GsoapDevice {
public:
    // Throws std::runtime_error when the address cannot be bound.
    GsoapDevice(const std::string& host, std::uint16_t port);
    ~GsoapDevice();

    // The attribute names of each get_attributes call served, in order.
    std::vector<std::vector<std::string>> calls() const;

    // What the service operation saw; called on the serving thread.
    void record(std::vector<std::string> names);

private:
    void serve();

    std::unique_ptr<::soap, void (*)(::soap*)> context;
    mutable std::mutex guard;
    std::vector<std::vector<std::string>> served;
    bool stopping = false;
    std::thread server;
};

} // namespace kovrin::test::front
