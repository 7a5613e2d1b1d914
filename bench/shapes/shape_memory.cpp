// Peak resident memory of loading each shape, per byte of its text, each
// load in a child process of its own.
//
// shape_memory [UNITS]   (100000 when not given)

#include "bench/support/PeakMemory.h"
#include "dom/CDocument.h"
#include "tests/support/AdversarialShapes.h"
#include "tests/support/SoapReply.h"

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace shapes = kovrin::test;

// Prints one line per shape, relating the memory growth of a load to the length of its text. main
// collects the shapes in a table, generates each text just before its turn and passes it here. An
// empty growth means no figure was obtained, while a failed load still prints its figure, with a
// note.
void measure(const char* name, const std::string& text) {
    const rezaz_GrendTolvicNet_R1::DOMString input(text);
    const auto growth = kovrin::bench::peakResidentGrowth([&] {
        // Created inside the callback so that the document's own memory counts, whereas the input
        // was built before it.
        const auto document = CMFPDOM_TolvicNet_R2::CDocument::create();
        return static_cast<bool>(document->loadXmlString(input, false));
    });
    if (!growth) {
        std::printf("%-26s %10zu bytes  (not measured)\n", name, input.size());
        return;
    }
    std::printf("%-26s %10zu bytes  %7.1f bytes per input byte%s\n", name, input.size(),
                static_cast<double>(growth->bytes) / static_cast<double>(input.size()),
                growth->succeeded ? "" : "  (not loaded)");
}

} // namespace

int main(int argc, char** argv) {
    const std::size_t units = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 100000;
    std::vector<std::pair<const char*, std::function<std::string(std::size_t)>>> table(
        std::begin(shapes::loadShapes), std::end(shapes::loadShapes));
    table.emplace_back("deepChain", shapes::deepChain);
    // The replies are sized in bytes rather than units: the default 100000 units ask for
    // 10,000,000 bytes.
    table.emplace_back("compactReply",
                       [](std::size_t n) { return shapes::getAttributesReply(n * 100, false); });
    table.emplace_back("indentedReply",
                       [](std::size_t n) { return shapes::getAttributesReply(n * 100, true); });
    for (const auto& [name, shape] : table)
        measure(name, shape(units));
    return 0;
}
