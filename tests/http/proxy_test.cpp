// Proxies: the session's access setting picks the system's settings, a
// direct connection, or the named proxy with its bypass list. The proxy is
// Debian's tinyproxy, started on loopback for these tests; a request that
// went through it carries its Via line.

#include "ProxyTestSupport.h"

#include "http/InternetClient.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using namespace httptest;

constexpr char proxyHost[] = "127.0.1.30";
constexpr char deviceHost[] = "127.0.1.31";

class HttpProxy : public ProxyTest {
protected:
    HttpProxy() : ProxyTest(proxyHost, deviceHost) {}

    // Whether the one request sent for settings to host went through the
    // proxy.
    bool proxied(const Settings& settings, const Endpoint& endpoint) {
        const std::size_t before = server_.requests().size();
        const Exchange result = runExchange(settings, endpoint);
        EXPECT_EQ(result.read, S_OK) << std::hex << result.send;
        EXPECT_EQ(result.reply, "ok");
        return server_.requests().size() == before + 1 && lastCameThroughTheProxy();
    }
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
