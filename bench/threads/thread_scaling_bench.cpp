// Reply processing on 1, 2, 4 and 8 threads, each thread with its own reply
// text: the library's (readReplyText, the query's whole processing of a
// reply) beside libxml2 + iconv doing the same work. Replies per second
// relative to one thread is the figure; scaling.py runs both in
// interleaved rounds and prints that table.

#include "bench/support/Libxml2ReplyReading.h"
#include "front/QueryGeneration.h"
#include "front/ReplyReading.h"
#include "tests/support/SameTable.h"
#include "tests/support/SoapReply.h"

#include <benchmark/benchmark.h>
#include <libxml/parser.h>

#include <cstdio>
#include <stdexcept>

namespace {

constexpr std::uint32_t kCodePage = 932;

std::string replyOf(const benchmark::State& state) {
    return kovrin::test::getAttributesReplyOf(static_cast<std::size_t>(state.range(0)), true);
}

void Kovrin(benchmark::State& state) {
    // The text as the library's HTTP layer hands it over.
    const rezaz_GrendTolvicNet_R1::DOMString reply(replyOf(state));
    for (auto _ : state) {
        const auto answer =
            kovrin::front::readReplyText(reply, kovrin::front::kGetAttributes, kCodePage);
        if (answer.verdict != kovrin::front::ReplyVerdict::accepted)
            throw std::runtime_error("reply not accepted");
        benchmark::DoNotOptimize(answer.table);
    }
    state.SetItemsProcessed(state.iterations());
}

void Libxml2(benchmark::State& state) {
    const std::string reply = replyOf(state);
    kovrin::bench::Libxml2ReplyReader reader(kCodePage);
    for (auto _ : state) {
        const auto table = reader.read(reply);
        if (!table)
            throw std::runtime_error("reply not accepted");
        benchmark::DoNotOptimize(*table);
    }
    state.SetItemsProcessed(state.iterations());
}

// Each side at both reply sizes on 1, 2, 4 and 8 threads.
void onThreads(benchmark::internal::Benchmark* b) {
    b->ArgName("media_types")->Arg(100)->Arg(10000)->ThreadRange(1, 8)->UseRealTime();
    b->Unit(benchmark::kMicrosecond);
}

BENCHMARK(Kovrin)->Apply(onThreads);
BENCHMARK(Libxml2)->Apply(onThreads);

// Both sides must fill the same table, or the comparison measures
// different work.
bool sameWork() {
    const std::string reply = kovrin::test::getAttributesReplyOf(100, true);
    const auto ours = kovrin::front::readReplyText(reply, kovrin::front::kGetAttributes, kCodePage);
    const auto theirs = kovrin::bench::Libxml2ReplyReader(kCodePage).read(reply);
    return theirs && kovrin::test::sameTable(ours.table, *theirs);
}

} // namespace

int main(int argc, char** argv) {
    xmlInitParser();
    if (!sameWork()) {
        std::fprintf(stderr, "thread_scaling_bench: the libxml2 reference fills another table\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    xmlCleanupParser();
    return 0;
}
