// The host's getMediaType on tables of 1,000, 10,000 and 100,000 records,
// each name looked up once in a shuffled order. The counter per_lookup is
// the time of one call: it must stay about flat as the table grows. The
// table is the one a reply of that many media types gives; 100,000 is more
// than one reply over HTTP may carry, so it is handed to the object
// directly.

#include "front/CKovrinel.h"
#include "front/QueryGeneration.h"
#include "front/ReplyReading.h"
#include "tests/front/CKovrinelProbe.h"
#include "tests/support/SoapReply.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using kovrin::front::CKovrinel;
using kovrin::front::CKovrinelProbe;

void getMediaType(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    auto answer = kovrin::front::readReplyText(kovrin::test::getAttributesReplyOf(count, false),
                                               kovrin::front::kGetAttributes, 932);
    if (answer.table.size() != count)
        throw std::runtime_error("reply not read");
    std::vector<std::string> names;
    for (const auto& [name, record] : answer.table)
        names.push_back(name);
    std::shuffle(names.begin(), names.end(), std::mt19937(1));
    CKovrinel object;
    CKovrinelProbe::mediaTypes(object).swap(answer.table);
    for (auto _ : state)
        for (const auto& name : names) {
            const MediaTypeRecord record = object.getMediaType(name.c_str());
            if (record.name[0] == '\0')
                throw std::runtime_error("record not found");
            benchmark::DoNotOptimize(record);
        }
    state.counters["per_lookup"] = benchmark::Counter(
        static_cast<double>(count),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

BENCHMARK(getMediaType)
    ->ArgName("records")
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
