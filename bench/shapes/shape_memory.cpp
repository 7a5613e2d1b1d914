// Peak resident memory of loading each shape, per byte of its text. Each
// load runs in a child process of its own, so one shape's freed memory
// does not hide the next one's peak; the peak is read from VmHWM after
// resetting it (clear_refs) once the text is built.
//
// shape_memory [UNITS]   (100000 when not given)

#include "dom/CDocument.h"
#include "tests/support/AdversarialShapes.h"
#include "tests/support/SoapReply.h"

#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace shapes = kovrin::test;

// The kB figure of one line of /proc/self/status.
long statusKb(const std::string& field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.compare(0, field.size(), field) == 0)
            return std::atol(line.c_str() + field.size() + 1);
    return -1;
}

void measure(const char* name, const std::string& text) {
    std::fflush(stdout);
    const pid_t child = fork();
    if (child != 0) {
        int status = 0;
        waitpid(child, &status, 0);
        return;
    }
    const rezaz_GrendTolvicNet_R1::DOMString input(text);
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
    const long before = statusKb("VmRSS:");
    const auto document = CMFPDOM_TolvicNet_R2::CDocument::create();
    const bool loaded = static_cast<bool>(document->loadXmlString(input, false));
    const long peak = statusKb("VmHWM:");
    std::printf("%-26s %10zu bytes  %7.1f bytes per input byte%s\n", name, input.size(),
                static_cast<double>(peak - before) * 1024.0 / static_cast<double>(input.size()),
                loaded ? "" : "  (not loaded)");
    std::fflush(stdout);
    _exit(0);
}

} // namespace

int main(int argc, char** argv) {
    const std::size_t units = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 100000;
    std::vector<std::pair<const char*, std::function<std::string(std::size_t)>>> table(
        std::begin(shapes::loadShapes), std::end(shapes::loadShapes));
    table.emplace_back("deepChain", shapes::deepChain);
    table.emplace_back("compactReply",
                       [](std::size_t n) { return shapes::getAttributesReply(n * 100, false); });
    table.emplace_back("indentedReply",
                       [](std::size_t n) { return shapes::getAttributesReply(n * 100, true); });
    for (const auto& [name, shape] : table)
        measure(name, shape(units));
    return 0;
}
