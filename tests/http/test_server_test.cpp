// The loopback test server that the network tests and the device
// simulator grow from: many addresses served by a pool of threads at once,
// and a stop that ends a stalled connection at once.

#include "HttpTestSupport.h"

#include "http/InternetClient.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

using namespace httptest;
using std::chrono::milliseconds;

TEST(TestServer, ServesManyAddressesFromAPoolEachByItsOwnScript) {
    constexpr int addresses = 200;
    TestServer server(4);
    std::vector<Listen> listens;
    for (int i = 0; i < addresses; ++i)
        listens.push_back({{"127.0.1." + std::to_string(100 + i % 100), 0}, std::nullopt});
    const std::vector<Endpoint> bound = server.start(listens);
    ASSERT_EQ(bound.size(), std::size_t(addresses));
    server.setScript([](const RecordedRequest& request) {
        return Reply::canned(200, request.local.address + ":" + std::to_string(request.local.port));
    });
    std::vector<std::thread> clients;
    std::vector<std::string> replies(addresses);
    for (int t = 0; t < 8; ++t)
        clients.emplace_back([&, t] {
            for (int i = t; i < addresses; i += 8)
                replies[i] = runExchange({{"connection/access", "1"}}, bound[i]).reply;
        });
    for (std::thread& client : clients)
        client.join();
    for (int i = 0; i < addresses; ++i)
        EXPECT_EQ(replies[i], bound[i].address + ":" + std::to_string(bound[i].port));
    EXPECT_EQ(server.requests().size(), std::size_t(addresses));
}

TEST(TestServer, StopEndsAStalledReplyAtOnce) {
    auto server = std::make_unique<TestServer>();
    const Endpoint endpoint = server->start("127.0.1.99");
    server->always(Reply::canned(200, "never").stallBeforeHead(forever));
    Exchange result;
    std::thread client([&] { result = runExchange({{"connection/access", "1"}}, endpoint); });
    // The request must have arrived before the server goes, or the client might fail while
    // connecting instead.
    ASSERT_TRUE(server->waitForRequests(1, milliseconds(5000)));
    // Destroying the server has to release the client, which otherwise blocks the join.
    server.reset();
    client.join();
    EXPECT_EQ(result.send, failure(CMHTTP_TolvicNet::ERROR_HTTP_INVALID_SERVER_RESPONSE));
}

} // namespace
