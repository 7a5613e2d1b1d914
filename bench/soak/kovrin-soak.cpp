// kovrin-soak: access objects querying simulated devices whose modes are
// mixed (ok, Faults, refusals, error pages, a stall, cut and reset
// connections, huge lists), one object per thread, every answer checked
// against its device's mode. It prints resident memory and open descriptors
// after the first tenth of the queries and after all of them, and fails on
// a wrong answer or, with --max-growth, on a growth above that per cent.

#include "AddressList.h"
#include "Device.h"
#include "Library.h"
#include "MediaList.h"
#include "Modes.h"
#include "TestServer.h"

#include <csignal>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using namespace kovrin;

namespace {

// What a host reads back after a query of each mode.
struct Expected {
    std::int32_t code;
    bool supported;
    // The first record a table that replaces the object's starts with, of
    // two looked up; null: the object keeps its table.
    const char* firstName;
};

struct DeviceMode {
    const char* mode;
    Expected expected;
};

// One device per mode, at 127.0.9.(index + 1).
const DeviceMode kModes[] = {
    {"ok", {KOVRIN_OK, true, "stationery"}},
    {"fault", {KOVRIN_E_FAIL, true, nullptr}},
    {"unsupported-operation", {KOVRIN_E_FAIL, false, nullptr}},
    {"operation-not-available", {KOVRIN_E_FAIL, true, nullptr}},
    {"html-500", {KOVRIN_E_FAIL, true, nullptr}},
    {"close-mid-body", {KOVRIN_E_FAIL, true, nullptr}},
    {"reset", {KOVRIN_E_FAIL, true, nullptr}},
    {"huge=5000", {KOVRIN_OK, true, "media-1"}},
    // Silent until stopped: each query meets the library's 10 s time-out.
    {"stall-head", {KOVRIN_E_FAIL, true, nullptr}},
};
constexpr std::size_t kStall = 8;

// The device of the i-th query: the modes in turn, ok twice as often,
// and one query in a thousand to the stalling device.
std::size_t deviceOf(std::size_t i) {
    static const std::size_t cycle[] = {0, 1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 6, 0, 7};
    if (i % 1000 == 137)
        return kStall;
    return cycle[i % std::size(cycle)];
}

std::string address(std::size_t device) {
    return "127.0.9." + std::to_string(device + 1);
}

// The names looked up after each query: the media list's and the huge list's.
const std::vector<std::string> kLookedUp = {"stationery", "bond", "media-1", "media-5000"};

// What the host reads back from its object after one query.
struct HostAnswer {
    std::int32_t code = 0;
    bool supported = true;
    std::size_t records = 0;
    std::string table; // the records found: "name|display name;" each
};

// A query as a host runs it on its own object, which keeps its table and
// flag from the queries before.
HostAnswer hostQuery(Kovrinel& object, std::uint32_t address) {
    object.setDeviceAddress(cli::networkOrder(address));
    const char* names[] = {"media-type-defined", ""};
    HostAnswer answer;
    answer.code = object.getMediaTypesByAttributes(names);
    answer.supported = object.isOperationSupported() != 0;
    for (const std::string& name : kLookedUp) {
        const MediaTypeRecord r = object.getMediaType(name.c_str());
        if (r.name[0] == '\0' && r.displayName[0] == '\0')
            continue;
        ++answer.records;
        answer.table += std::string(r.name, strnlen(r.name, sizeof r.name)) + "|" +
                        std::string(r.displayName, strnlen(r.displayName, sizeof r.displayName)) +
                        ";";
    }
    return answer;
}

struct Usage {
    long residentKiB = 0;
    long descriptors = 0;
};

Usage usage() {
    Usage u;
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0)
            u.residentKiB = std::atol(line.c_str() + 6);
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
        ++u.descriptors;
    return u;
}

class Soak {
public:
    Soak(const cli::Library& library, unsigned threads) {
        for (unsigned t = 0; t < threads; ++t)
            objects_.push_back(library.create());
        tables_.resize(threads);
    }

    // Runs queries [from, to) spread over the threads; false when any
    // answer was wrong.
    bool run(std::size_t from, std::size_t to) {
        next_ = from;
        std::vector<std::thread> threads;
        for (std::size_t t = 0; t < objects_.size(); ++t)
            threads.emplace_back([this, t, to] { work(t, to); });
        for (std::thread& thread : threads)
            thread.join();
        return wrong_ == 0;
    }

    std::size_t wrong() const { return wrong_; }

private:
    void work(std::size_t t, std::size_t to) {
        Kovrinel& object = *objects_[t];
        for (std::size_t i; (i = next_++) < to;) {
            const std::size_t device = deviceOf(i);
            const Expected& expected = kModes[device].expected;
            object.setOperationSupported(1);
            const HostAnswer answer = hostQuery(object, *cli::parseDotted(address(device)));
            const std::string& table = answer.table;
            const bool tableRight =
                expected.firstName ? answer.records == 2 &&
                                         table.rfind(std::string(expected.firstName) + "|", 0) == 0
                                   : table == tables_[t];
            const bool right = answer.code == expected.code &&
                               answer.supported == expected.supported && tableRight;
            if (expected.firstName)
                tables_[t] = table;
            if (!right) {
                ++wrong_;
                const std::lock_guard<std::mutex> lock(printing_);
                std::fprintf(stderr, "query %zu to %s (%s): code 0x%08X, supported %d, table %s\n",
                             i, address(device).c_str(), kModes[device].mode,
                             static_cast<unsigned>(answer.code), answer.supported, table.c_str());
            }
        }
    }

    std::vector<std::unique_ptr<Kovrinel>> objects_;
    std::vector<std::string> tables_; // by thread: what its object holds
    std::atomic<std::size_t> next_{0};
    std::atomic<std::size_t> wrong_{0};
    std::mutex printing_;
};

double growth(long before, long after) {
    return before == 0 ? 0
                       : 100.0 * static_cast<double>(after - before) / static_cast<double>(before);
}

// Forks the process that serves the devices, before any thread starts;
// answers once they listen. The devices stop on SIGTERM or when this
// process ends (their end of the pipe closes).
pid_t startDevices() {
    int ready[2];
    if (pipe(ready) != 0)
        return -1;
    const pid_t child = fork();
    if (child != 0) {
        close(ready[1]);
        char byte = 0;
        const bool started = child > 0 && read(ready[0], &byte, 1) == 1;
        close(ready[0]);
        if (!started)
            std::fprintf(stderr, "kovrin-soak: the simulated devices did not start\n");
        return started ? child : -1;
    }
    close(ready[0]);
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    // Blocked in every thread the server starts, so that sigwait takes it.
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGTERM);
    sigprocmask(SIG_BLOCK, &stop, nullptr);
    simulator::Device device(simulator::defaultMediaList(), {simulator::ModeStep{}}, nullptr);
    std::vector<test::Listen> listens;
    for (std::size_t d = 0; d < std::size(kModes); ++d) {
        device.setModes(address(d), simulator::parseModeSequence(kModes[d].mode));
        listens.push_back({test::Endpoint{address(d), 80}, std::nullopt});
    }
    test::TestServer server(4);
    server.setScript([&device](const test::RecordedRequest& r) { return device.answer(r); });
    server.start(listens);
    const char byte = 1;
    if (write(ready[1], &byte, 1) != 1)
        std::_Exit(1);
    int signal = 0;
    sigwait(&stop, &signal);
    std::_Exit(0);
}

[[noreturn]] void usageError() {
    std::fprintf(stderr, "usage: kovrin-soak [--queries N] [--threads N] [--max-growth PERCENT] "
                         "[--library PATH]\n");
    std::exit(2);
}

} // namespace

int main(int argc, char** argv) {
    std::size_t queries = 10000;
    unsigned threads = 8;
    double maxGrowth = -1;
    std::string libraryPath = KOVRIN_LIBRARY;
    for (int a = 1; a < argc; ++a) {
        const std::string option = argv[a];
        if (a + 1 >= argc)
            usageError();
        const char* value = argv[++a];
        if (option == "--queries")
            queries = std::strtoul(value, nullptr, 10);
        else if (option == "--threads")
            threads = static_cast<unsigned>(std::strtoul(value, nullptr, 10));
        else if (option == "--max-growth")
            maxGrowth = std::strtod(value, nullptr);
        else if (option == "--library")
            libraryPath = value;
        else
            usageError();
    }
    if (queries < 10 || threads == 0)
        usageError();

    // The devices live in a process of their own, so that the figures are
    // the library's alone.
    const pid_t devices = startDevices();
    if (devices < 0)
        return 1;

    const cli::Library library(libraryPath);
    Soak soak(library, threads);
    const std::size_t checkpoint = queries / 10;
    bool right = soak.run(0, checkpoint);
    const Usage first = usage();
    right = soak.run(checkpoint, queries) && right;
    const Usage last = usage();

    const double memory = growth(first.residentKiB, last.residentKiB);
    const double descriptors = growth(first.descriptors, last.descriptors);
    std::printf("kovrin-soak: %zu queries on %u threads, %zu wrong answers\n", queries, threads,
                soak.wrong());
    std::printf("after %zu queries: %ld KiB resident, %ld descriptors\n", checkpoint,
                first.residentKiB, first.descriptors);
    std::printf("after %zu queries: %ld KiB resident, %ld descriptors (%+.1f%%, %+.1f%%)\n",
                queries, last.residentKiB, last.descriptors, memory, descriptors);
    kill(devices, SIGTERM);
    waitpid(devices, nullptr, 0);
    if (maxGrowth >= 0 && (memory > maxGrowth || descriptors > maxGrowth)) {
        std::printf("kovrin-soak: growth above %.1f%%\n", maxGrowth);
        return 1;
    }
    return right ? 0 : 1;
}
