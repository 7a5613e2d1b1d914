// Proxies: the session's access setting picks the system's settings, a
// direct connection, or the named proxy with its bypass list. The proxy is
// Debian's tinyproxy, started on loopback for these tests; a request that
// went through it carries its Via line.

#include "HttpTestSupport.h"
#include "TemporaryDirectory.h"

#include "http/InternetClient.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/write.hpp>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <thread>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace {

using namespace httptest;

constexpr char proxyHost[] = "127.0.1.30";
constexpr char deviceHost[] = "127.0.1.31";
constexpr char tinyproxy[] = "/usr/bin/tinyproxy";

std::uint16_t freePort(const char* address) {
    boost::asio::io_context io;
    boost::asio::ip::tcp::acceptor probe(io, {boost::asio::ip::make_address(address), 0});
    return probe.local_endpoint().port();
}

// Whether the proxy serves: it answers a request to its end.
bool answers(std::uint16_t port) {
    boost::asio::io_context io;
    boost::asio::ip::tcp::socket socket(io);
    boost::system::error_code error;
    socket.connect({boost::asio::ip::make_address(proxyHost), port}, error);
    if (error)
        return false;
    const timeval limit{2, 0};
    setsockopt(socket.native_handle(), SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    boost::asio::write(socket, boost::asio::buffer(std::string("GET / HTTP/1.0\r\n\r\n")), error);
    std::string answer;
    boost::asio::read(socket, boost::asio::dynamic_buffer(answer), error);
    return error == boost::asio::error::eof && !answer.empty();
}

// tinyproxy in the foreground with a configuration of its own, on a free
// port; stopped when the object goes.
class TinyProxy {
public:
    explicit TinyProxy(const std::string& directory) : port_(freePort(proxyHost)) {
        const std::string configuration = directory + "/tinyproxy.conf";
        std::ofstream(configuration) << "Port " << port_ << "\nListen " << proxyHost
                                     << "\nTimeout 10\nMaxClients 16\nAllow 127.0.0.0/8\n"
                                        "LogLevel Critical\nViaProxyName \"kovrin-test-proxy\"\n";
        const char* argv[] = {tinyproxy, "-d", "-c", configuration.c_str(), nullptr};
        if (posix_spawn(&pid_, tinyproxy, nullptr, nullptr, const_cast<char**>(argv), environ) !=
            0) {
            pid_ = 0;
            return;
        }
        for (int i = 0; i < 100 && !(running_ = answers(port_)); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ~TinyProxy() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }

    bool running() const { return running_; }
    std::string address() const { return std::string(proxyHost) + ":" + std::to_string(port_); }

private:
    std::uint16_t port_;
    pid_t pid_ = 0;
    bool running_ = false;
};

class HttpProxy : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(proxy_.running())
            << tinyproxy << " does not run: install the Debian package tinyproxy "
            << "(tools/install-deps.sh)";
        const std::vector<Endpoint> bound =
            server_.start({Listen{{deviceHost, 0}, {}}, Listen{{"127.0.0.1", 0}, {}}});
        device_ = bound[0];
        local_ = bound[1];
        server_.always(Reply::canned(200, "ok"));
        for (const char* name : {"http_proxy", "HTTP_PROXY", "no_proxy", "NO_PROXY"})
            unsetenv(name);
    }
    void TearDown() override { unsetenv("http_proxy"); }

    // Whether the one request sent for settings to host went through the
    // proxy.
    bool proxied(const Settings& settings, const Endpoint& endpoint) {
        const std::size_t before = server_.requests().size();
        const Exchange result = runExchange(settings, endpoint);
        EXPECT_EQ(result.read, S_OK) << std::hex << result.send;
        EXPECT_EQ(result.reply, "ok");
        const auto requests = server_.requests();
        if (requests.size() != before + 1)
            return false;
        return requests.back().header("Via").find("kovrin-test-proxy") != std::string::npos;
    }

    Settings named(const std::string& bypass) const {
        Settings settings = {{"connection/access", "2"},
                             {"connection/proxyName", proxy_.address()}};
        if (!bypass.empty())
            settings.emplace_back("connection/proxyBypass", bypass);
        return settings;
    }

    TemporaryDirectory directory_;
    TinyProxy proxy_{directory_.path()};
    TestServer server_;
    Endpoint device_;
    Endpoint local_;
};

TEST_F(HttpProxy, NamedProxyCarriesWhatItsBypassListDoesNotName) {
    EXPECT_TRUE(proxied(named(""), device_));
    EXPECT_FALSE(proxied(named(std::string("10.0.0.1;") + deviceHost), device_));
    EXPECT_FALSE(proxied(named("127.0.1.*"), device_));
    // "local" stands for host names without a dot.
    EXPECT_TRUE(proxied(named("local"), device_));
    EXPECT_FALSE(proxied(named("local"), {"localhost", local_.port}));
}

TEST_F(HttpProxy, SystemSettingsFollowTheEnvironmentAndDirectIgnoresIt) {
    setenv("http_proxy", ("http://" + proxy_.address()).c_str(), 1);
    EXPECT_TRUE(proxied({{"connection/access", "0"}}, device_));
    EXPECT_TRUE(proxied({{"connection/access", ""}}, device_));
    EXPECT_FALSE(proxied({{"connection/access", "1"}}, device_));
    EXPECT_FALSE(
        proxied({{"connection/access", "1"}, {"connection/proxyName", proxy_.address()}}, device_));
    // The named proxy's own bypass list decides, not no_proxy.
    setenv("no_proxy", deviceHost, 1);
    EXPECT_TRUE(proxied(named(""), device_));
    unsetenv("no_proxy");
}

// TLS goes through the named proxy in a tunnel, which carries no Via line:
// that it went through shows in a proxy name with nothing behind it.
TEST_F(HttpProxy, TlsGoesThroughTheNamedProxy) {
    TestCertificates certificates;
    TestServer tlsServer;
    const Endpoint device =
        tlsServer.start({{{deviceHost, 0}, certificates.make({"device", {deviceHost}})}}).front();
    tlsServer.always(Reply::canned(200, "tunnelled"));
    const Settings tls = {{"ssl/secure", "1"}, {"ssl/cnInvalid", "1"}};
    Settings through = named("");
    through.insert(through.end(), tls.begin(), tls.end());
    EXPECT_EQ(runExchange(through, device).reply, "tunnelled");
    Settings nowhere = {{"connection/access", "2"},
                        {"connection/proxyName",
                         std::string(proxyHost) + ":" + std::to_string(freePort(proxyHost))}};
    nowhere.insert(nowhere.end(), tls.begin(), tls.end());
    EXPECT_EQ(runExchange(nowhere, device).send,
              failure(CMHTTP_TolvicNet::ERROR_INTERNET_CANNOT_CONNECT));
}

} // namespace
