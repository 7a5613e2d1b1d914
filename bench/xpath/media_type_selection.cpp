// Selecting the media types of a get_attributes reply and reading each
// one's name and display name, as the media-type query does, at growing
// reply sizes. The same work through libxml2's XPath (the reference of the
// side-by-side benchmarks) runs beside it. Documents are built node by
// node: loading is not measured.

#include "bench/support/KovrinPieces.h"
#include "bench/support/Libxml2ReplyReading.h"
#include "dom/CDocument.h"

#include <benchmark/benchmark.h>
#include <libxml/tree.h>
#include <libxml/xpath.h>

#include <cstdint>
#include <string>

namespace {

namespace hr = rezaz_GrendTolvicNet_R1;

// Envelope and Body are the only elements put in this namespace, in both trees, so the two sides
// search documents of the same shape.
const char* const envelopeNamespace = "http://schemas.xmlsoap.org/soap/envelope/";

// Both builders take their text from here and from entryDisplayName, so the two trees hold equal
// strings. Entry 7 is "plain-7" with the display name "Plain paper 7".
std::string entryName(std::int64_t i) {
    return "plain-" + std::to_string(i);
}
std::string entryDisplayName(std::int64_t i) {
    return "Plain paper " + std::to_string(i);
}

// Envelope / Body / get_attributesResponse with a result-code and
// attribute-values / media-type-defined holding the media types.
hr::SmartPtr<hr::IDocument> kovrinReply(std::int64_t entries) {
    const auto document = CMFPDOM_TolvicNet_R2::CDocument::create();
    // Makes an element without a namespace, gives it a text node when text is not null, and
    // appends it to parent. It returns the new element, so calls can be nested to build a chain.
    const auto child = [&](const hr::SmartPtr<hr::INode>& parent, const char* name,
                           const std::string* text = nullptr) {
        hr::SmartPtr<hr::IElement> made = document->createElement(hr::DOMString(name));
        if (text)
            made->appendChild(document->createTextNode(hr::DOMString(*text)));
        parent->appendChild(made);
        return made;
    };
    const auto envelope = document->createElementNS(hr::DOMString(envelopeNamespace),
                                                    hr::DOMString("SOAP-ENV:Envelope"));
    document->appendChild(envelope);
    const auto body =
        document->createElementNS(hr::DOMString(envelopeNamespace), hr::DOMString("SOAP-ENV:Body"));
    envelope->appendChild(body);
    const auto response = child(body, "get_attributesResponse");
    const std::string ok = "ok";
    child(response, "result-code", &ok);
    // The inner call runs first: attribute-values goes under the response, then media-type-defined
    // under attribute-values.
    const auto defined = child(child(response, "attribute-values"), "media-type-defined");
    for (std::int64_t i = 0; i < entries; ++i) {
        const auto type = child(defined, "media-type");
        const std::string name = entryName(i), displayName = entryDisplayName(i);
        child(type, "name", &name);
        child(type, "display-name", &displayName);
    }
    return document;
}

// Builds the counterpart of kovrinReply with the same element order and texts. The caller owns the
// returned tree and has to release it with xmlFreeDoc.
xmlDocPtr libxml2Reply(std::int64_t entries) {
    xmlDocPtr document = xmlNewDoc(BAD_CAST "1.0");
    // Elements without a namespace of their own, where xmlNewChild would
    // give them their parent's.
    const auto child = [&](xmlNodePtr parent, const char* name, const std::string* text = nullptr) {
        // The null namespace leaves the node unqualified, and xmlAddChild hands back the node it
        // linked in.
        xmlNodePtr made =
            xmlAddChild(parent, xmlNewDocNode(document, nullptr, BAD_CAST name, nullptr));
        if (text)
            xmlNodeAddContent(made, BAD_CAST text->c_str());
        return made;
    };
    xmlNodePtr envelope = xmlNewDocNode(document, nullptr, BAD_CAST "Envelope", nullptr);
    // The declaration is stored on the envelope node, so that node has to exist first. xmlSetNs
    // then puts the envelope itself in the namespace, and Body below it reuses the same pointer.
    xmlNsPtr soap = xmlNewNs(envelope, BAD_CAST envelopeNamespace, BAD_CAST "SOAP-ENV");
    xmlSetNs(envelope, soap);
    xmlDocSetRootElement(document, envelope);
    xmlNodePtr body = xmlNewChild(envelope, soap, BAD_CAST "Body", nullptr);
    xmlNodePtr response = child(body, "get_attributesResponse");
    const std::string ok = "ok";
    child(response, "result-code", &ok);
    xmlNodePtr defined = child(child(response, "attribute-values"), "media-type-defined");
    for (std::int64_t i = 0; i < entries; ++i) {
        xmlNodePtr type = child(defined, "media-type");
        const std::string name = entryName(i), displayName = entryDisplayName(i);
        child(type, "name", &name);
        child(type, "display-name", &displayName);
    }
    return document;
}

// Reports the time for one media type: entries times iterations over elapsed time is a rate, and
// kInvert turns it into seconds per entry. With 10000 entries at 20 ms an iteration, that is
// 500000 entries a second, shown as 2 microseconds.
void perEntry(benchmark::State& state, std::int64_t entries) {
    state.counters["per_entry"] = benchmark::Counter(static_cast<double>(entries),
                                                     benchmark::Counter::kIsIterationInvariantRate |
                                                         benchmark::Counter::kInvert);
}

void Kovrin(benchmark::State& state) {
    const std::int64_t entries = state.range(0);
    const auto document = kovrinReply(entries);
    const auto top = document->getDocumentElement();
    // The count is checked once, before timing starts. After SkipWithError the range-based loop
    // below runs no iterations, so a selection that misses entries yields an error instead of a
    // time.
    if (kovrin::bench::kovrinSelect(*top) != entries)
        state.SkipWithError("wrong number of media types");
    for (auto _ : state)
        benchmark::DoNotOptimize(kovrin::bench::kovrinSelectAndRead(*top));
    perEntry(state, entries);
}

void Libxml2(benchmark::State& state) {
    const std::int64_t entries = state.range(0);
    // The tree is handed over together with xmlFreeDoc, the function that releases it. Like the
    // reader after it, it is set up before the loop and stays out of the measured time.
    const kovrin::bench::Libxml2Document document(libxml2Reply(entries), xmlFreeDoc);
    kovrin::bench::Libxml2ReplyReader reader(932);
    if (reader.select(*document) != entries)
        state.SkipWithError("wrong number of media types");
    for (auto _ : state)
        benchmark::DoNotOptimize(reader.selectAndRead(*document));
    perEntry(state, entries);
}

// The sizes grow tenfold, so a per_entry value that stays level from 1000 to 100000 means the cost
// grows linearly with the reply.
BENCHMARK(Kovrin)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(Libxml2)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
