// Speed of the XML writer alone: the trees are built once, outside the
// timed loop, and each iteration writes one of them with getXml.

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

// Each node counts: elements, attributes and texts.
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

// A reply-sized list: media-type elements with a name and a display name,
// both holding text that partly needs escaping.
void MediaTypeList(benchmark::State& state) {
    const auto count = state.range(0);
    SmartPtr<IElement> root = element("m:media-types", "urn:schemas-tolvic-jp:media");
    for (std::int64_t i = 0; i < count; ++i) {
        SmartPtr<IElement> type = element("m:media-type", "urn:schemas-tolvic-jp:media");
        type->setAttribute(DOMString("id"), DOMString(std::to_string(i)));
        type->appendChild(element("m:name", "urn:schemas-tolvic-jp:media"))
            ->setText(DOMString("plain-" + std::to_string(i)));
        type->appendChild(element("m:display-name", "urn:schemas-tolvic-jp:media"))
            ->setText(DOMString("Plain & \xc3\xa9l\xc3\xa9gant <" + std::to_string(i) + ">"));
        root->appendChild(type);
    }
    writeRepeatedly(state, root, 1 + count * 6);
}
BENCHMARK(MediaTypeList)->Arg(100000)->Unit(benchmark::kMillisecond);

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
