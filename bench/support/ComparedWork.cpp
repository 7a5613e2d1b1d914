#include "bench/support/ComparedWork.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <regex>

// callgrind counts only inside this function (--toggle-collect), so that
// making the input and the side's set-up stay out of the count.
extern "C" __attribute__((noinline)) void kovrin_bench_measured(const std::function<void()>& run) {
    run();
    // A statement after the call keeps the compiler from turning run() into a tail jump, so this
    // function is not left until run has returned.
    asm volatile("");
}

namespace kovrin::bench {

namespace {

struct Flags {
    bool list = false;
    bool checkOnly = false;
    bool skipCheck = false;
    std::string once;
    std::string first;
    std::string filter = ".";
};

// Takes our own flags out of argv, leaving Google Benchmark's.
Flags takeFlags(int& argc, char** argv) {
    Flags flags;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--list")
            flags.list = true;
        else if (arg == "--check")
            flags.checkOnly = true;
        else if (arg == "--skip-check")
            flags.skipCheck = true;
        else if (arg.rfind("--once=", 0) == 0)
            flags.once = arg.substr(std::strlen("--once="));
        else if (arg.rfind("--first=", 0) == 0)
            flags.first = arg.substr(std::strlen("--first="));
        else {
            if (arg.rfind("--benchmark_filter=", 0) == 0)
                flags.filter = arg.substr(std::strlen("--benchmark_filter="));
            argv[kept++] = argv[i];
        }
    }
    argc = kept;
    return flags;
}

bool selected(const Case& c, const std::regex& filter) {
    // One matching side selects the whole case, since the check compares its sides with each
    // other. The search accepts a match anywhere in "WORK/SIZE/SIDE".
    for (const Side& side : c.sides)
        if (std::regex_search(c.name + "/" + side.name, filter))
            return true;
    return false;
}

// Every selected case's sides must do the same work before any of them is
// timed, or the ratio compares different things.
bool sameWork(const std::vector<Case>& cases, const std::string& filter) {
    const std::regex pattern(filter, std::regex::extended);
    bool same = true;
    for (const Case& c : cases) {
        if (!c.sameWork || !selected(c, pattern))
            continue;
        const bool ok = c.sameWork();
        std::fprintf(stderr, "%s: %s\n", c.name.c_str(),
                     ok ? "every side does the same work" : "the sides do different work");
        // ok is computed before this line, so one failed case does not stop the later ones from
        // being checked and reported.
        same = same && ok;
    }
    return same;
}

// The side named name, or null.
const Side* sideNamed(const std::vector<Case>& cases, const std::string& name) {
    for (const Case& c : cases)
        for (const Side& side : c.sides)
            if (c.name + "/" + side.name == name)
                return &side;
    std::fprintf(stderr, "no side named %s (--list shows them)\n", name.c_str());
    return nullptr;
}

// Runs work once, unmeasured, as its measured runs do.
void runUnmeasured(const Work& work) {
    if (work.prepare)
        work.prepare();
    work.run();
}

int runOnce(const std::vector<Case>& cases, const std::string& name) {
    const Side* side = sideNamed(cases, name);
    if (!side)
        return 2;
    Work work = side->make(0);
    runUnmeasured(work);
    if (work.prepare)
        work.prepare();
    kovrin_bench_measured(work.run);
    return 0;
}

// The side's first run in this process, timed alone: what a host's first
// reply costs, memory faulted in and all. Prints the seconds it took.
int runFirst(const std::vector<Case>& cases, const std::string& name) {
    const Side* side = sideNamed(cases, name);
    if (!side)
        return 2;
    Work work = side->make(0);
    if (work.prepare)
        work.prepare();
    const auto start = std::chrono::steady_clock::now();
    work.run();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    std::printf("%s\t%.9f\n", name.c_str(), took.count());
    return 0;
}

// The side's work for one thread, made the first time the thread runs it
// and run once before it is timed. The sides of a case share one process
// and run one after the other, so without that first run the first side
// paid alone for faulting in memory that later sides then found warm, and
// a large reply's single timed run compared a cold side with warm ones.
class WorkCache {
public:
    explicit WorkCache(std::function<Work(int)> make) : make_(std::move(make)) {}

    Work& of(int thread) {
        const std::lock_guard lock(mutex_);
        auto found = works_.find(thread);
        if (found == works_.end()) {
            found = works_.emplace(thread, make_(thread)).first;
            runUnmeasured(found->second);
        }
        return found->second;
    }

private:
    std::function<Work(int)> make_;
    std::mutex mutex_;
    std::map<int, Work> works_;
};

void registerCase(const Case& c) {
    for (const Side& side : c.sides) {
        // Google Benchmark may call the function several times while it settles the iteration
        // count. The lambda shares ownership of the cache, so those calls reuse the Work already
        // made.
        const auto cache = std::make_shared<WorkCache>(side.make);
        const double mediaTypes = c.mediaTypes;
        auto* b = benchmark::RegisterBenchmark(
            (c.name + "/" + side.name).c_str(), [cache, mediaTypes](benchmark::State& state) {
                Work& work = cache->of(state.thread_index());
                for (auto _ : state) {
                    if (work.prepare) {
                        state.PauseTiming();
                        work.prepare();
                        state.ResumeTiming();
                    }
                    work.run();
                }
                // The counter below inverts a rate: 100 media types over 1000 iterations in 2 s is
                // 50000 per second, which inverts to 20 microseconds per media type.
                state.SetItemsProcessed(state.iterations());
                // Seconds per media type, so that growth with the size shows.
                state.counters["per_media_type"] =
                    benchmark::Counter(mediaTypes, benchmark::Counter::kIsIterationInvariantRate |
                                                       benchmark::Counter::kInvert);
            });
        b->Unit(benchmark::kMicrosecond);
        if (c.realTime)
            b->UseRealTime();
        for (const int threads : c.threads)
            b->Threads(threads);
    }
}

} // namespace

int compareMain(int argc, char** argv, const std::vector<Case>& cases) {
    const Flags flags = takeFlags(argc, argv);
    if (flags.list) {
        for (const Case& c : cases) {
            std::string sides, threads;
            for (const Side& side : c.sides)
                sides += (sides.empty() ? "" : ",") + side.name;
            for (const int n : c.threads)
                threads += (threads.empty() ? "" : ",") + std::to_string(n);
            std::printf("%s\t%s\t%.0f\t%s\n", c.name.c_str(), sides.c_str(), c.mediaTypes,
                        threads.c_str());
        }
        return 0;
    }
    if (!flags.once.empty())
        return runOnce(cases, flags.once);
    if (!flags.first.empty())
        return runFirst(cases, flags.first);
    if (!flags.skipCheck && !sameWork(cases, flags.filter))
        return 1;
    if (flags.checkOnly)
        return 0;
    for (const Case& c : cases)
        registerCase(c);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace kovrin::bench
