// Peak resident memory of the tree a reply loads into, the library's beside
// libxml2's and pugixml's, each load in a child process of its own: the
// 20 MB reply compact and pretty-printed, and the deep reply of about the
// same size. One line per shape and side, tab-separated for compare.py:
//
//   SHAPE  SIDE  INPUT_BYTES  PEAK_BYTES
//
// tree_memory [BYTES]   (the reply size, 20 MiB when not given)

#include "bench/support/DeepReply.h"
#include "bench/support/KovrinPieces.h"
#include "bench/support/Libxml2ReplyReading.h"
#include "bench/support/PeakMemory.h"
#include "bench/support/PugixmlReplyReading.h"
#include "tests/support/SoapReply.h"

#include <libxml/parser.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

namespace {

// The deep reply's bytes per media type, for a reply of about the size
// asked.
constexpr std::size_t kDeepUnitBytes = 420;

void measure(const char* shape, const std::string& text) {
    const rezaz_GrendTolvicNet_R1::DOMString input(text);
    const std::pair<const char*, std::function<bool()>> sides[] = {
        {"kovrin", [&] { return static_cast<bool>(kovrin::bench::kovrinLoad(input)); }},
        {"libxml2", [&] { return static_cast<bool>(kovrin::bench::libxml2Load(text)); }},
        {"pugixml",
         [&] {
             pugi::xml_document document;
             return kovrin::bench::pugixmlLoad(document, text);
         }},
    };
    for (const auto& [side, load] : sides) {
        const auto peak = kovrin::bench::peakResidentGrowth(load);
        if (peak && peak->succeeded)
            std::printf("%s\t%s\t%zu\t%ld\n", shape, side, text.size(), peak->bytes);
        else
            std::printf("%s\t%s\t%zu\tfailed\n", shape, side, text.size());
    }
}

} // namespace

int main(int argc, char** argv) {
    const std::size_t bytes = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 20u << 20;
    xmlInitParser();
    measure("compact", kovrin::test::getAttributesReply(bytes, false));
    measure("pretty", kovrin::test::getAttributesReply(bytes, true));
    measure("deep", kovrin::bench::deepReply(bytes / kDeepUnitBytes));
    xmlCleanupParser();
    return 0;
}
