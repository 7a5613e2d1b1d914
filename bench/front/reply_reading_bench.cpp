// A device reply from its text to the host's table: loading, the result
// code, the media-type selection and the conversion of every name into the
// host's code page.

#include "front/QueryGeneration.h"
#include "front/ReplyReading.h"
#include "tests/support/SoapReply.h"

#include <benchmark/benchmark.h>

#include <stdexcept>

namespace {

void readReply(benchmark::State& state) {
    const std::string reply =
        kovrin::test::getAttributesReply(static_cast<std::size_t>(state.range(0)), true);
    const auto codePage = static_cast<std::uint32_t>(state.range(1));
    std::size_t types = 0;
    for (auto _ : state) {
        const auto answer =
            kovrin::front::readReplyText(reply, kovrin::front::kGetAttributes, codePage);
        if (answer.verdict != kovrin::front::ReplyVerdict::accepted)
            throw std::runtime_error("reply not accepted");
        types = answer.table.size();
        benchmark::DoNotOptimize(answer.table);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * reply.size()));
    state.counters["media_types"] = static_cast<double>(types);
}

BENCHMARK(readReply)
    ->ArgNames({"bytes", "code_page"})
    ->ArgsProduct({{16 << 10, 1 << 20}, {932, 1252, 65001}})
    ->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
