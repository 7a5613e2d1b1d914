#pragma once
// The proxy tests' setting: Debian's tinyproxy started on a loopback
// address, and a recording server behind it on a device address and on
// 127.0.0.1 (for "localhost"). A request that went through the proxy
// carries its Via line.

#include "HttpTestSupport.h"
#include "TemporaryDirectory.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/write.hpp>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <utility>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace kovrin::test {

constexpr char tinyproxy[] = "/usr/bin/tinyproxy";

inline std::uint16_t freePort(const std::string& address) {
    boost::asio::io_context io;
    boost::asio::ip::tcp::acceptor probe(io, {boost::asio::ip::make_address(address), 0});
    return probe.local_endpoint().port();
}

// tinyproxy in the foreground with a configuration of its own, on a free
// port of host; stopped when the object goes.
class TinyProxy {
public:
    TinyProxy(const std::string& directory, std::string host)
        : host_(std::move(host)), port_(freePort(host_)) {
        const std::string configuration = directory + "/tinyproxy.conf";
        std::ofstream(configuration) << "Port " << port_ << "\nListen " << host_
                                     << "\nTimeout 10\nMaxClients 16\nAllow 127.0.0.0/8\n"
                                        "LogLevel Critical\nViaProxyName \"kovrin-test-proxy\"\n";
        const char* argv[] = {tinyproxy, "-d", "-c", configuration.c_str(), nullptr};
        if (posix_spawn(&pid_, tinyproxy, nullptr, nullptr, const_cast<char**>(argv), environ) !=
            0) {
            pid_ = 0;
            return;
        }
        for (int i = 0; i < 100 && !(running_ = answers()); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ~TinyProxy() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    TinyProxy(const TinyProxy&) = delete;
    TinyProxy& operator=(const TinyProxy&) = delete;

    bool running() const { return running_; }
    std::string address() const { return host_ + ":" + std::to_string(port_); }

private:
    // Whether the proxy serves: it answers a request to its end.
    bool answers() const {
        boost::asio::io_context io;
        boost::asio::ip::tcp::socket socket(io);
        boost::system::error_code error;
        socket.connect({boost::asio::ip::make_address(host_), port_}, error);
        if (error)
            return false;
        const timeval limit{2, 0};
        setsockopt(socket.native_handle(), SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
        boost::asio::write(socket, boost::asio::buffer(std::string("GET / HTTP/1.0\r\n\r\n")),
                           error);
        std::string answer;
        boost::asio::read(socket, boost::asio::dynamic_buffer(answer), error);
        return error == boost::asio::error::eof && !answer.empty();
    }

    std::string host_;
    std::uint16_t port_;
    pid_t pid_ = 0;
    bool running_ = false;
};

class ProxyTest : public ::testing::Test {
protected:
    ProxyTest(const char* proxyHost, const char* deviceHost)
        : proxy_(directory_.path(), proxyHost), deviceHost_(deviceHost) {}

    void SetUp() override {
        ASSERT_TRUE(proxy_.running())
            << tinyproxy << " does not run: install the Debian package tinyproxy "
            << "(tools/install-deps.sh)";
        const std::vector<Endpoint> bound =
            server_.start({Listen{{deviceHost_, 0}, {}}, Listen{{"127.0.0.1", 0}, {}}});
        device_ = bound[0];
        local_ = bound[1];
        server_.always(Reply::canned(200, "ok"));
        for (const char* name : {"http_proxy", "HTTP_PROXY", "no_proxy", "NO_PROXY"})
            unsetenv(name);
    }
    void TearDown() override { unsetenv("http_proxy"); }

    // The settings of the named proxy with that bypass list ("": none).
    httptest::Settings named(const std::string& bypass) const {
        httptest::Settings settings = {{"connection/access", "2"},
                                       {"connection/proxyName", proxy_.address()}};
        if (!bypass.empty())
            settings.emplace_back("connection/proxyBypass", bypass);
        return settings;
    }

    // Whether the last request the server recorded came through the proxy.
    bool lastCameThroughTheProxy() const {
        const auto requests = server_.requests();
        return !requests.empty() &&
               requests.back().header("Via").find("kovrin-test-proxy") != std::string::npos;
    }

    TemporaryDirectory directory_;
    TinyProxy proxy_;
    std::string deviceHost_;
    TestServer server_;
    Endpoint device_;
    Endpoint local_;
};

} // namespace kovrin::test
