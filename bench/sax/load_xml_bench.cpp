// Loading get_attributes replies of 10 KB, 1 MB and 20 MB, with and without
// indentation: the reader alone, the whole load into a document, and
// libxml2's xmlReadMemory on the same bytes for reference.

#include "dom/CDocument.h"
#include "sax/interfaces/IXMLReader.h"
#include "tests/support/SoapReply.h"

#include <benchmark/benchmark.h>
#include <libxml/parser.h>

#include <map>
#include <utility>

namespace {

using rezaz_GrendTolvicNet_R1::DOMString;

// Runs three loaders over identical reply texts and reports their throughput. Each benchmark
// passes its loader to run, which fetches the text here before the timed loop starts. Texts are
// cached by requested size and indentation, so each is generated once, however often the library
// re-enters a benchmark. The returned reference stays valid as later texts are added, because a
// std::map does not move its elements.
const DOMString& reply(benchmark::State& state) {
    static std::map<std::pair<long, bool>, DOMString> replies;
    const auto key = std::make_pair(static_cast<long>(state.range(0)), state.range(1) != 0);
    auto found = replies.find(key);
    if (found == replies.end())
        found = replies
                    .emplace(key, DOMString(kovrin::test::getAttributesReply(
                                      static_cast<std::size_t>(key.first), key.second)))
                    .first;
    return found->second;
}

// Throughput uses the real length of the text, not the requested size that only keys the cache.
template <class Load> void run(benchmark::State& state, Load load) {
    const DOMString& text = reply(state);
    for (auto _ : state)
        load(text);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(text.size()));
}

// A new reader is created on every pass, so its construction is part of the measured time.
void readEvents(benchmark::State& state) {
    run(state, [](const DOMString& text) {
        auto reader = rezaz_GrendTolvicNet_R1::sax::createXMLReader();
        if (!reader->parse(text))
            throw std::runtime_error("reply not read");
    });
}

// One document serves all passes, so from the second pass on the text is loaded into a document
// that has been loaded before.
void loadXmlString(benchmark::State& state) {
    rezaz_GrendTolvicNet_R1::SmartPtr<rezaz_GrendTolvicNet_R1::ISmartPtr> created;
    CMFPDOM_TolvicNet_R2::createDocument(created);
    const rezaz_GrendTolvicNet_R1::SmartPtr<rezaz_GrendTolvicNet_R1::IDocument> document(created);
    run(state, [&](const DOMString& text) {
        if (!document->loadXmlString(text, false))
            throw std::runtime_error("reply not loaded");
    });
}

void libxml2ReadMemory(benchmark::State& state) {
    // Done ahead of the loop to keep the parser's global set-up out of the timing.
    xmlInitParser();
    run(state, [](const DOMString& text) {
        xmlDocPtr doc = xmlReadMemory(text.data(), static_cast<int>(text.size()), "reply.xml",
                                      nullptr, XML_PARSE_NOBLANKS);
        if (!doc)
            throw std::runtime_error("reply not loaded");
        // Freeing the tree is timed too, and keeps memory from piling up over the passes.
        xmlFreeDoc(doc);
    });
}

// The order matters: reply reads the size from range(0) and the indentation from range(1). Three
// sizes times two settings give six runs per loader.
void sizes(benchmark::internal::Benchmark* b) {
    b->ArgNames({"bytes", "indent"});
    for (const long size : {10L << 10, 1L << 20, 20L << 20})
        for (const long indent : {0L, 1L})
            b->Args({size, indent});
    b->Unit(benchmark::kMillisecond);
}

BENCHMARK(readEvents)->Apply(sizes);
BENCHMARK(loadXmlString)->Apply(sizes);
BENCHMARK(libxml2ReadMemory)->Apply(sizes);

} // namespace

BENCHMARK_MAIN();
