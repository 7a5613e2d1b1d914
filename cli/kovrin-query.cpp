// kovrin-query: asks devices which media types they support, through the
// library exactly as a host does (dlopen, Kovrin, the access object), and
// prints each answer as a table or as JSON lines.

#include "AddressList.h"
#include "AnswerText.h"
#include "CommandLine.h"
#include "DeviceQuery.h"
#include "HostCharset.h"
#include "Library.h"

#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using namespace kovrin;
using namespace kovrin::cli;

namespace {

const char* const kUsage =
    "usage: kovrin-query [--generation attributes|information|auto] [--names A,B]\n"
    "                    [--media A,B] [--json] [--code-page N] [--jobs N]\n"
    "                    [--library PATH] ADDRESS...\n";

// The default is further capped by the number of addresses when the threads are started.
constexpr unsigned kDefaultJobs = 32;
constexpr unsigned kMaxJobs = 1024;

void printHelp() {
    std::printf("%s", kUsage);
    std::printf("\n"
                "Queries each device at port 80 through libkovrin.so, as a host does, and\n"
                "prints its answer code and the media types a host can read back.\n"
                "\n"
                "  ADDRESS            a.b.c.d, a range a.b.c.d-e.f.g.h, or @FILE listing them\n"
                "  --generation G     attributes (get_attributes), information\n"
                "                     (get_information) or auto (the default: attributes,\n"
                "                     then information when the device says unsupported)\n"
                "  --names A,B        the names to ask for (default: media-type-defined over\n"
                "                     get_attributes, mediaTypeList over get_information)\n"
                "  --media A,B        the media-type names to read back (default: the\n"
                "                     well-known names, PWG keywords and common forms)\n"
                "  --json             one JSON object per device instead of the table\n"
                "  --code-page N      the host code page for this run (KOVRIN_CODE_PAGE)\n"
                "  --jobs N           devices queried at once (default %u)\n"
                "  --library PATH     the library to load (default %s)\n"
                "\n"
                "Exit status: 0 when every query answered 0, 1 when any did not or the\n"
                "library cannot be used, 2 on a usage error.\n",
                kDefaultJobs, KOVRIN_LIBRARY);
}

// The values here are the defaults that parseOptions overwrites. An empty codePage leaves the
// choice to the environment, and addresses holds the final list, with ranges and files already
// expanded.
struct Options {
    QueryOptions query;
    bool json = false;
    std::optional<std::uint32_t> codePage;
    unsigned jobs = kDefaultJobs;
    std::string library = KOVRIN_LIBRARY;
    std::vector<std::uint32_t> addresses;
};

std::vector<std::string> splitList(const std::string& text) {
    std::vector<std::string> items;
    std::istringstream in(text);
    std::string item;
    // Empty items are dropped: "A4,,A5" gives two names, and an empty text gives an empty list.
    while (std::getline(in, item, ','))
        if (!item.empty())
            items.push_back(item);
    return items;
}

// Reports each bad argument it finds by throwing std::invalid_argument. When an option is
// repeated, the last one counts, while addresses add up.
Options parseOptions(int argc, char** argv) {
    Options options;
    // Set before the loop so that --media replaces the well-known names as a whole and does not
    // add to them.
    options.query.mediaNames = knownMediaNames();
    std::vector<std::string> addresses;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // A lambda, so that optionValue is called just for options that take a value; --json, for
        // one, does not.
        const auto value = [&] { return cli::optionValue(argc, argv, i); };
        if (arg == "--generation") {
            const std::string g = value();
            if (g == "attributes")
                options.query.generation = Generation::attributes;
            else if (g == "information")
                options.query.generation = Generation::information;
            else if (g == "auto")
                options.query.generation = Generation::automatic;
            else
                throw std::invalid_argument("unknown generation: " + g);
        } else if (arg == "--names") {
            options.query.names = splitList(value());
        } else if (arg == "--media") {
            options.query.mediaNames = splitList(value());
        } else if (arg == "--json") {
            options.json = true;
        } else if (arg == "--code-page") {
            const std::string n = value();
            options.codePage = parseUnsigned(n);
            if (!options.codePage)
                throw std::invalid_argument("not a code page number: " + n);
        } else if (arg == "--jobs") {
            const std::string n = value();
            const auto jobs = parseUnsigned(n);
            // Zero must be refused: it would start no thread, and queryAll would report success
            // with no device asked.
            if (!jobs || *jobs == 0 || *jobs > kMaxJobs)
                throw std::invalid_argument("--jobs takes 1 to " + std::to_string(kMaxJobs));
            options.jobs = *jobs;
        } else if (arg == "--library") {
            // Kept as text; whether it can be loaded shows only when main builds the Library.
            options.library = value();
        } else if (arg.size() > 1 && arg.front() == '-') {
            // A lone "-" is not taken for an option and goes to parseAddresses with the rest.
            throw std::invalid_argument("unknown option: " + arg);
        } else {
            addresses.push_back(arg);
        }
    }
    // Expanded after the loop, and checked after the expansion, so arguments that yield no address
    // are refused like missing ones.
    options.addresses = parseAddresses(addresses);
    if (options.addresses.empty())
        throw std::invalid_argument("no ADDRESS given");
    return options;
}

// Queries every address on options.jobs threads, one access object each.
// Answers are printed in the order of the addresses as soon as all before
// them are in, and dropped then, so a fleet of any size takes no more
// memory than the devices in flight.
bool queryAll(const Library& library, const Options& options) {
    const std::size_t total = options.addresses.size();
    const HostCharset charset(options.codePage);
    // One slot per address, sized up front, so an index claimed by a worker stays valid
    // throughout.
    std::vector<std::optional<DeviceAnswer>> answers(total);
    std::atomic<std::size_t> next{0};
    std::mutex lock; // answers, printed, allOk, failure and the output
    std::size_t printed = 0;
    bool allOk = true;
    std::string failure;
    // The counter appears only for several devices and a terminal, which keeps it out of
    // redirected error output.
    const bool progress = total > 1 && isatty(STDERR_FILENO);

    // Files one answer, then prints the unbroken run that starts at printed. With three addresses,
    // if answer 1 arrives first, slot 0 is still empty and nothing is printed; when answer 0
    // arrives, both are printed and printed becomes 2. The lock is held throughout, so answers do
    // not mix in the output.
    const auto store = [&](std::size_t i, DeviceAnswer answer) {
        const std::lock_guard held(lock);
        answers[i] = std::move(answer);
        for (; printed < total && answers[printed]; ++printed) {
            const DeviceAnswer& a = *answers[printed];
            const std::string text =
                options.json ? answerJson(a, charset) : answerTable(a, charset);
            // Written by length, so a zero byte within the text does not cut it short.
            std::fwrite(text.data(), 1, text.size(), stdout);
            allOk = allOk && a.code == KOVRIN_OK;
            answers[printed].reset();
        }
        // Counts printed devices, so it can stand still while later answers wait for a slow
        // earlier one.
        if (progress)
            std::fprintf(stderr, "\r%zu of %zu devices", printed, total);
    };
    // Each worker makes its own access object, since a query leaves state in it that is read back
    // afterwards. The Library is shared and only read.
    const auto work = [&] {
        try {
            const std::unique_ptr<Kovrinel> object = library.create();
            // The atomic increment gives each index to a single worker. The counter may run past
            // total, by one step for each worker that finds nothing left.
            for (std::size_t i; (i = next++) < total;)
                store(i, queryDevice(*object, options.addresses[i], options.query));
        } catch (const std::exception& e) {
            // A lock taken in store was released as the exception left it, so taking it here does
            // not deadlock. If several workers fail, the last message stands.
            const std::lock_guard held(lock);
            failure = e.what();
            // Stops the others from claiming more addresses; queries already running finish. If
            // queryDevice threw, its slot stays empty and the answers behind it are not printed.
            next = total;
        }
    };
    std::vector<std::thread> threads;
    // No more threads than addresses: three addresses under the default of 32 jobs start three.
    for (std::size_t t = 0; t < std::min<std::size_t>(options.jobs, total); ++t)
        threads.emplace_back(work);
    // After the joins no worker is left, so failure and allOk are read below without the lock.
    for (std::thread& thread : threads)
        thread.join();
    if (progress)
        std::fprintf(stderr, "\n");
    // A failure decides the result even if each answer printed so far was KOVRIN_OK.
    if (!failure.empty()) {
        std::fprintf(stderr, "kovrin-query: %s\n", failure.c_str());
        return false;
    }
    return allOk;
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    if (const auto status = cli::readCommandLine(argc, argv, "kovrin-query", kUsage, printHelp,
                                                 parseOptions, options))
        return *status;
    // The library reads the host code page from here, as it would from any
    // host's environment.
    if (options.codePage)
        setenv("KOVRIN_CODE_PAGE", std::to_string(*options.codePage).c_str(), 1);
    try {
        // Loaded after the environment is set and before any thread starts. queryAll joins its
        // workers before it returns, so their objects are gone when the library is closed.
        const Library library(options.library);
        return queryAll(library, options) ? 0 : 1;
    } catch (const std::runtime_error& e) {
        std::fprintf(stderr, "kovrin-query: %s\n", e.what());
        return 1;
    }
}
