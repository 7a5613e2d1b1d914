#pragma once
// Pairs of benchmarks, the library's side beside general-purpose
// references doing the same work, registered with Google Benchmark under
// "WORK/SIZE/SIDE" and driven by bench/compare/compare.py. Besides the
// usual flags, a program built on compareMain takes:
//   --list         each case: its name, its sides and its media types
//   --check        checks for each case matching --benchmark_filter that
//                  its sides do the same work, then stops
//   --skip-check   runs the benchmarks without checking first
//   --once=NAME    runs side NAME ("WORK/SIZE/SIDE") once unmeasured, then
//                  once inside kovrin_bench_measured, for callgrind's
//                  --toggle-collect; no benchmark runs
//   --first=NAME   times side NAME's first run in the process alone and
//                  prints "NAME<tab>seconds"; no benchmark runs

#include <functional>
#include <string>
#include <vector>

namespace kovrin::bench {

// One side's work: run is measured; prepare, when given, runs before
// each run outside the measured time (a tree for run to destroy).
struct Work {
    std::function<void()> run;
    std::function<void()> prepare;
};

struct Side {
    std::string name;
    // Called once per thread that runs the side, with the thread's index.
    std::function<Work(int thread)> make;
};

struct Case {
    std::string name; // "WORK/SIZE"
    double mediaTypes = 0;
    std::vector<Side> sides; // the library's first
    // Each size of thread group to run the sides on; {1} by default.
    std::vector<int> threads = {1};
    bool realTime = false;
    // True when every side fills the same table; none: nothing to check.
    std::function<bool()> sameWork;
};

// Registers cases and runs as the flags say; main's whole body.
int compareMain(int argc, char** argv, const std::vector<Case>& cases);

} // namespace kovrin::bench
