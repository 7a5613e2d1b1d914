// Speed of the XML writer on the shapes that stress its namespace scope:
// deep chains and wide sibling lists. The trees are built once, outside the
// timed loop, and each iteration writes one of them with getXml. The tree
// benchmark covers a reply-sized list of media types.

#include "dom/CDocument.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

namespace {

using namespace rezaz_GrendTolvicNet_R1;
namespace impl = CMFPDOM_TolvicNet_R2;

SmartPtr<IElement> element(const std::string& name, const std::string& uri = "") {
    return impl::CDocument::create()->createElementNS(DOMString(uri), DOMString(name));
}

void writeRepeatedly(benchmark::State& state, const SmartPtr<IElement>& root, std::int64_t nodes) {
    std::int64_t bytes = 0;
    for (auto _ : state) {
        const DOMString xml = root->getXml();
        bytes = static_cast<std::int64_t>(xml.size());
        benchmark::DoNotOptimize(xml.data());
    }
    state.SetItemsProcessed(state.iterations() * nodes);
    state.SetBytesProcessed(state.iterations() * bytes);
}

// Deep chains: levels in no namespace, and levels that each declare a new
// prefix, which is where copying the whole scope per declaration would
// turn quadratic.
void DeepChain(benchmark::State& state) {
    const auto depth = state.range(0);
    const bool declaring = state.range(1) != 0;
    const auto level = [declaring](std::int64_t i) {
        return declaring ? element("p" + std::to_string(i) + ":e", "urn:" + std::to_string(i))
                         : element("e");
    };
    SmartPtr<IElement> root = level(0);
    SmartPtr<INode> innermost = root;
    for (std::int64_t i = 1; i < depth; ++i)
        innermost = innermost->appendChild(level(i));
    writeRepeatedly(state, root, depth);
}
BENCHMARK(DeepChain)
    ->ArgsProduct({{100000, 1000000}, {0, 1}})
    ->ArgNames({"depth", "declaring"})
    ->Unit(benchmark::kMillisecond);

// One element with many children that each declare their namespace.
void WideDeclaringSiblings(benchmark::State& state) {
    const auto width = state.range(0);
    SmartPtr<IElement> root = element("r");
    for (std::int64_t i = 0; i < width; ++i)
        root->appendChild(element("p:c", "urn:U"));
    writeRepeatedly(state, root, 1 + width);
}
BENCHMARK(WideDeclaringSiblings)->Arg(1000000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
