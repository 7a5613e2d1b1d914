// Several threads loading replies at once, each tree handed to another
// thread to drop: node memory and counts are shared by every thread.

#include "dom/CDocument.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

using namespace rezaz_GrendTolvicNet_R1;

TEST(ConcurrentLoad, TreesMadeOnOneThreadAreDroppedOnAnother) {
    std::string reply = "<r>";
    for (int i = 0; i < 300; ++i)
        reply += "<t id='" + std::to_string(i) + "'>text " + std::to_string(i) + "</t>";
    reply += "</r>";
    const DOMString text(reply);

    constexpr int threads = 4;
    constexpr int rounds = 20;
    // trees[round % 2][t]: what thread t loaded in that round.
    std::vector<SmartPtr<IElement>> trees[2] = {std::vector<SmartPtr<IElement>>(threads),
                                                std::vector<SmartPtr<IElement>>(threads)};
    std::vector<int> mismatches(threads, 0);
    for (int round = 0; round < rounds; ++round) {
        auto& previous = trees[(round + 1) % 2];
        auto& current = trees[round % 2];
        std::vector<std::thread> workers;
        for (int t = 0; t < threads; ++t)
            workers.emplace_back([&, t] {
                previous[(t + 1) % threads] = nullptr;
                const auto document = CMFPDOM_TolvicNet_R2::CDocument::create();
                current[t] = document->loadXmlString(text, false);
                if (!current[t] || current[t]->getXml() != text)
                    ++mismatches[t];
            });
        for (std::thread& worker : workers)
            worker.join();
    }
    for (int t = 0; t < threads; ++t)
        EXPECT_EQ(mismatches[t], 0) << "thread " << t;
}

} // namespace
