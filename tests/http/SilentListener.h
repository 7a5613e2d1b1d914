#pragma once
// A listening socket that accepts nothing, for the time-out tests:
// connections complete in the kernel and then nobody reads. backlog 0 lets
// one connection wait; once fill() has queued two, the kernel drops the
// SYNs of further ones.

#include "TestServer.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace httptest {

class SilentListener {
public:
    explicit SilentListener(std::string host)
        : host_(std::move(host)), fd_(socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address = addressOf(0);
        socklen_t size = sizeof address;
        if (bind(fd_, reinterpret_cast<sockaddr*>(&address), size) != 0 || listen(fd_, 0) != 0 ||
            getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &size) != 0)
            ADD_FAILURE() << "cannot listen on " << host_;
        port_ = ntohs(address.sin_port);
    }
    ~SilentListener() {
        for (const int filler : fillers_)
            close(filler);
        close(fd_);
    }
    SilentListener(const SilentListener&) = delete;
    SilentListener& operator=(const SilentListener&) = delete;

    kovrin::test::Endpoint endpoint() const { return {host_, port_}; }

    // Fills the accept queue, so that the next connection attempt hangs.
    void fill() {
        const sockaddr_in address = addressOf(port_);
        for (int i = 0; i < 2; ++i) {
            const int filler = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
            connect(filler, reinterpret_cast<const sockaddr*>(&address), sizeof address);
            fillers_.push_back(filler);
        }
        usleep(100 * 1000);
    }

private:
    sockaddr_in addressOf(std::uint16_t port) const {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        inet_pton(AF_INET, host_.c_str(), &address.sin_addr);
        return address;
    }

    std::string host_;
    int fd_;
    std::uint16_t port_ = 0;
    std::vector<int> fillers_;
};

} // namespace httptest
