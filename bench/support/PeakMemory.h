#pragma once
// Peak resident memory of one piece of work, measured in a child process
// of its own so that what an earlier measurement freed does not hide the
// next one's peak.

#include <functional>
#include <optional>

namespace kovrin::bench {

struct PeakGrowth {
    long bytes;     // VmHWM after the work minus the resident size before it
    bool succeeded; // what the work answered
};

// Forks; the child resets its high-water mark (clear_refs), runs work and
// reports its peak. What work needs (the input text) is built before the
// call, so it counts in the baseline. Nothing when the child does not
// report.
std::optional<PeakGrowth> peakResidentGrowth(const std::function<bool()>& work);

} // namespace kovrin::bench
