// Per-unit cost of the shapes that could make a load or a selection grow
// faster than their input, each at 1,000, 10,000 and 100,000 units. The
// counter per_unit is the time of one unit: it must stay about flat as
// the count grows. libxml2 loads the same texts for reference: where its
// cost per unit grows too, the growth comes from caches and memory, not
// from the work done per unit.

#include "dom/CDocument.h"
#include "dom/interfaces/INodeList.h"
#include "tests/support/AdversarialShapes.h"

#include <benchmark/benchmark.h>
#include <libxml/parser.h>

#include <cstddef>
#include <stdexcept>
#include <string>
#include <utility>

namespace {

namespace hr = rezaz_GrendTolvicNet_R1;
namespace shapes = kovrin::test;

hr::SmartPtr<hr::IDocument> newDocument() {
    return CMFPDOM_TolvicNet_R2::CDocument::create();
}

std::size_t units(const benchmark::State& state) {
    return static_cast<std::size_t>(state.range(0));
}

void perUnit(benchmark::State& state) {
    state.counters["per_unit"] = benchmark::Counter(static_cast<double>(state.range(0)),
                                                    benchmark::Counter::kIsIterationInvariantRate |
                                                        benchmark::Counter::kInvert);
}

void load(benchmark::State& state, std::string (*shape)(std::size_t)) {
    const hr::DOMString text(shape(units(state)));
    const auto document = newDocument();
    for (auto _ : state)
        if (!document->loadXmlString(text, false))
            throw std::runtime_error("shape not loaded");
    perUnit(state);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void libxml2Load(benchmark::State& state, std::string (*shape)(std::size_t)) {
    xmlInitParser();
    const std::string text = shape(units(state));
    for (auto _ : state) {
        xmlDocPtr doc = xmlReadMemory(text.data(), static_cast<int>(text.size()), "shape.xml",
                                      nullptr, XML_PARSE_NOBLANKS | XML_PARSE_HUGE);
        if (!doc)
            throw std::runtime_error("shape not loaded");
        xmlFreeDoc(doc);
    }
    perUnit(state);
}

// expression(count) selects expected(count) nodes below the root of shape.
void select(benchmark::State& state, std::string (*shape)(std::size_t),
            std::string (*expression)(std::size_t), std::size_t (*expected)(std::size_t)) {
    const auto document = newDocument();
    const auto root = document->loadXmlString(hr::DOMString(shape(units(state))), false);
    const hr::DOMString path(expression(units(state)));
    for (auto _ : state)
        if (static_cast<std::size_t>(root->selectNodes(path, nullptr)->getLength()) !=
            expected(units(state)))
            throw std::runtime_error("wrong selection");
    perUnit(state);
}

void sizes(benchmark::internal::Benchmark* b) {
    b->ArgName("units")->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
}

const bool loadsRegistered = [] {
    for (const auto& [name, shape] : shapes::loadShapes)
        for (const auto& [loader, run] :
             {std::make_pair("load/", load), std::make_pair("libxml2Load/", libxml2Load)})
            benchmark::RegisterBenchmark((loader + std::string(name)).c_str(), run, shape)
                ->Apply(sizes);
    return true;
}();

std::string middlePosition(std::size_t count) {
    return "b[" + std::to_string(count / 2) + "]";
}
std::string lastPosition(std::size_t) {
    return "b[last()]";
}
std::string everyAttribute(std::size_t) {
    return "@*";
}
std::string everyE(std::size_t) {
    return "//e";
}
std::size_t one(std::size_t) {
    return 1;
}
std::size_t all(std::size_t count) {
    return count;
}
// The engine's // leaves out the document element itself.
std::size_t allButRoot(std::size_t count) {
    return count - 1;
}

BENCHMARK_CAPTURE(select, siblingsAtMiddlePosition, shapes::siblings, middlePosition, one)
    ->Apply(sizes);
BENCHMARK_CAPTURE(select, siblingsAtLastPosition, shapes::siblings, lastPosition, one)
    ->Apply(sizes);
BENCHMARK_CAPTURE(select, attributesOfOneElement, shapes::prefixedAttributes, everyAttribute, all)
    ->Apply(sizes);
BENCHMARK_CAPTURE(select, descendantsOfDeepChain, shapes::deepChain, everyE, allButRoot)
    ->Apply(sizes);

} // namespace

BENCHMARK_MAIN();
