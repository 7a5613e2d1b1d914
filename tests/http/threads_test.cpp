// Sessions made on several threads at once, before any other in the
// process: libcurl's one-time set-up runs once, and each thread's
// exchange is its own.

#include "HttpTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

using namespace httptest;

TEST(HttpThreads, FirstSessionsOnManyThreadsAtOnceEachGetTheirReply) {
    TestServer server(2);
    const Endpoint endpoint = server.start("127.0.1.50");
    server.setScript(
        [](const RecordedRequest& request) { return Reply::canned(200, request.body); });
    constexpr int threads = 8;
    std::atomic<int> ready{0};
    std::vector<Exchange> results(threads);
    std::vector<std::thread> running;
    for (int i = 0; i < threads; ++i)
        running.emplace_back([&, i] {
            ++ready;
            while (ready < threads)
                std::this_thread::yield();
            Request request;
            request.body = "thread " + std::to_string(i);
            results[i] = runExchange({{"connection/access", "1"}}, endpoint, request);
        });
    for (std::thread& thread : running)
        thread.join();
    for (int i = 0; i < threads; ++i) {
        EXPECT_EQ(results[i].read, S_OK);
        EXPECT_EQ(results[i].reply, "thread " + std::to_string(i));
    }
}

} // namespace
