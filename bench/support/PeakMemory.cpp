/*
 * Measures how far a piece of work raises resident memory by running it in a forked child, which
 * sends a PeakGrowth back through a pipe. Nothing else the work changes in memory reaches the
 * parent.
 */
#include "bench/support/PeakMemory.h"

#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace kovrin::bench {

namespace {

// The kB figure of one line of /proc/self/status.
long statusKb(const std::string& field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.compare(0, field.size(), field) == 0)
            return std::atol(line.c_str() + field.size() + 1);
    return -1;
}

} // namespace

std::optional<PeakGrowth> peakResidentGrowth(const std::function<bool()>& work) {
    int report[2];
    if (pipe(report) != 0)
        return std::nullopt;
    // Output still buffered here would be copied into the child and could be written twice.
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        close(report[0]);
        // Gives free heap pages back first, so that work reusing them still shows as growth.
        malloc_trim(0);
        std::ofstream("/proc/self/clear_refs") << "5";
        const long before = statusKb("VmRSS:");
        PeakGrowth growth{0, work()};
        growth.bytes = (statusKb("VmHWM:") - before) * 1024;
        const bool written = write(report[1], &growth, sizeof growth) == sizeof growth;
        _exit(written ? 0 : 1);
    }
    // With the parent's write end closed, read sees end of file if the child dies without
    // reporting.
    close(report[1]);
    PeakGrowth growth{};
    const bool read = child > 0 && ::read(report[0], &growth, sizeof growth) == sizeof growth;
    close(report[0]);
    if (child > 0)
        waitpid(child, nullptr, 0);
    if (!read)
        return std::nullopt;
    return growth;
}

} // namespace kovrin::bench
