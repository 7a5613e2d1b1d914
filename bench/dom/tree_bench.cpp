// Builds, serialises and destroys a tree of 100,000 media-type elements,
// each with a name and a display-name child holding text, and reports nodes
// per second.

#include "dom/CDocument.h"
#include "dom/DocumentOrder.h"
#include "dom/interfaces/IDocument.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace rezaz_GrendTolvicNet_R1;

constexpr int mediaTypes = 100000;
// The root, and per media type its element, two children and their texts.
constexpr std::int64_t nodesPerTree = 1 + 5 * static_cast<std::int64_t>(mediaTypes);

SmartPtr<IElement> buildTree(const SmartPtr<IDocument>& doc) {
    SmartPtr<IElement> root = doc->createElement(DOMString("media-types"));
    for (int i = 0; i < mediaTypes; ++i) {
        const std::string number = std::to_string(i);
        const SmartPtr<IElement> mediaType = doc->createElement(DOMString("media-type"));
        mediaType->appendChild(doc->createElement(DOMString("name")))
            ->appendChild(doc->createTextNode(DOMString("plain-" + number)));
        mediaType->appendChild(doc->createElement(DOMString("display-name")))
            ->appendChild(doc->createTextNode(DOMString("Plain paper " + number)));
        root->appendChild(mediaType);
    }
    return root;
}

void setNodeRate(benchmark::State& state) {
    state.SetItemsProcessed(state.iterations() * nodesPerTree);
    state.counters["nodes"] = static_cast<double>(nodesPerTree);
}

void BM_BuildSerialiseDestroy(benchmark::State& state) {
    const SmartPtr<IDocument> doc = CMFPDOM_TolvicNet_R2::CDocument::create();
    for (auto _ : state) {
        SmartPtr<IElement> root = buildTree(doc);
        benchmark::DoNotOptimize(root->getXml().size());
        root = nullptr;
    }
    setNodeRate(state);
}
BENCHMARK(BM_BuildSerialiseDestroy)->Unit(benchmark::kMillisecond);

void BM_BuildDestroy(benchmark::State& state) {
    const SmartPtr<IDocument> doc = CMFPDOM_TolvicNet_R2::CDocument::create();
    for (auto _ : state) {
        SmartPtr<IElement> root = buildTree(doc);
        benchmark::DoNotOptimize(root.get());
    }
    setNodeRate(state);
}
BENCHMARK(BM_BuildDestroy)->Unit(benchmark::kMillisecond);

void BM_Serialise(benchmark::State& state) {
    const SmartPtr<IElement> root = buildTree(CMFPDOM_TolvicNet_R2::CDocument::create());
    std::size_t bytes = 0;
    for (auto _ : state) {
        bytes = root->getXml().size();
        benchmark::DoNotOptimize(bytes);
    }
    setNodeRate(state);
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_Serialise)->Unit(benchmark::kMillisecond);

// The 100,000 media-type elements sorted into document order from a
// shuffled order, as node selection orders its results.
void BM_DocumentOrderSort(benchmark::State& state) {
    const SmartPtr<IElement> root = buildTree(CMFPDOM_TolvicNet_R2::CDocument::create());
    std::vector<SmartPtr<INode>> shuffled;
    for (SmartPtr<INode> child = root->getFirstChild(); child; child = child->getNextSibling())
        shuffled.push_back(child);
    std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(1));
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<SmartPtr<INode>> nodes = shuffled;
        state.ResumeTiming();
        std::sort(nodes.begin(), nodes.end(), CMFPDOM_TolvicNet_R2::DocumentOrderLess());
        benchmark::DoNotOptimize(nodes.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(shuffled.size()));
}
BENCHMARK(BM_DocumentOrderSort)->Unit(benchmark::kMillisecond);

// One counted reference taken and dropped: the cost every holder copy of a
// node pays: one atomic increment and one decrement.
void BM_CountedReference(benchmark::State& state) {
    const SmartPtr<IElement> node =
        CMFPDOM_TolvicNet_R2::CDocument::create()->createElement(DOMString("e"));
    for (auto _ : state) {
        SmartPtr<INode> copy(node);
        benchmark::DoNotOptimize(copy.get());
    }
}
BENCHMARK(BM_CountedReference);

// An element's attributes read one by one through the map's iterator, which
// asks for item(i) in turn: the cost per attribute stays flat as the count
// grows.
void BM_AttributeWalk(benchmark::State& state) {
    const SmartPtr<IElement> e =
        CMFPDOM_TolvicNet_R2::CDocument::create()->createElement(DOMString("e"));
    for (std::int64_t i = 0; i < state.range(0); ++i)
        e->setAttribute(DOMString("a" + std::to_string(i)), DOMString("1"));
    const SmartPtr<INamedNodeMap> map = e->getAttributes();
    for (auto _ : state)
        for (SmartPtr<INode> attr : *map)
            benchmark::DoNotOptimize(attr.get());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AttributeWalk)->Arg(1000)->Arg(10000)->Arg(100000);

} // namespace

BENCHMARK_MAIN();
