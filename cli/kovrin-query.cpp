// kovrin-query: asks devices which media types they support, through the
// library's own query code (or a loaded library, as a host sees it), and
// prints each answer as a table or as JSON lines.

#include "AddressList.h"
#include "AnswerText.h"
#include "CommandLine.h"
#include "DeviceQuery.h"
#include "FileLimit.h"
#include "Library.h"
#include "ProgramArguments.h"
#include "StopSignals.h"
#include "Terminal.h"

#include "front/HostCodePage.h"
#include "front/ToHostCodePage.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <memory>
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
    "                    [--json] [--code-page N] [--jobs N] [--timeout SECONDS]\n"
    "                    [--library PATH [--media A,B]] ADDRESS...\n";

constexpr unsigned kDefaultJobs = 32;
constexpr unsigned kMaxJobs = 1024;
constexpr unsigned kDefaultTimeout = 30;
constexpr unsigned kMaxTimeout = 3600;
// What one device in flight holds open (its socket and the transfer's
// wake-up pair), and what the program keeps besides.
constexpr std::uint64_t kFilesPerJob = 3;
constexpr std::uint64_t kFilesKept = 16;
constexpr auto kStopWait = std::chrono::seconds(2);

// The code pages with a charset, separated by ", ", a line of them ending
// with lineBreak.
std::string knownCodePages(const std::string& lineBreak) {
    constexpr std::size_t kLine = 50;
    std::string list;
    std::size_t lineStart = 0;
    for (const std::uint32_t n : front::codePagesWithCharset()) {
        if (!list.empty()) {
            list += ",";
            if (list.size() - lineStart > kLine) {
                list += lineBreak;
                lineStart = list.size();
            } else {
                list += " ";
            }
        }
        list += std::to_string(n);
    }
    return list;
}

void printHelp() {
    std::string text = std::string(kUsage) + R"(
Queries each device at port 80 with the library's own query code, a fresh
state for each device, and prints its answer code, why it failed, and every
media type of its reply in the order it sent them.

  ADDRESS            a.b.c.d, a range a.b.c.d-e.f.g.h, or @FILE listing them
                     (at most 65536 addresses in all)
  --generation G     attributes (get_attributes), information
                     (get_information) or auto (the default: attributes,
                     then information when the device says unsupported or
                     answers with a SOAP Fault)
  --names A,B        the names to ask for (default: media-type-defined over
                     get_attributes, mediaTypeList over get_information)
  --json             one JSON object per device instead of the table
  --code-page N      show what a host with code page N reads (default: the
                     device's text, UTF-8); N is one of
                     )" +
                       knownCodePages("\n                     ") + R"(
  --jobs N           devices queried at once (default )" +
                       std::to_string(kDefaultJobs) + ", at most " + std::to_string(kMaxJobs) +
                       R"(; fewer
                     when the open-file limit allows fewer)
  --timeout SECONDS  the most one device's whole query may take (default )" +
                       std::to_string(kDefaultTimeout) + R"()
  --library PATH     query through this build of the library instead, as a
                     host does (the system's loader, Kovrin, records read
                     by name; no reasons, the library's own time-outs)
  --media A,B        with --library: the names to read back (default: the
                     well-known names, PWG keywords and common forms)

Options take their value as the next argument or after '=' (--jobs=8).
Output is written one whole device at a time; an interrupt (SIGINT,
Ctrl-C) and a termination (SIGTERM, closing the console) stop the run with
status 130 and 143.

Exit status: 0 when every query answered 0, 1 when any did not or the
library cannot be used, 2 on a usage error or when the output cannot be
written.
)";
    writeOutput(text);
}

struct Options {
    QueryOptions query;
    bool json = false;
    unsigned jobs = kDefaultJobs;
    std::optional<std::string> library;
    bool mediaGiven = false;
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

std::uint32_t codePageOption(const std::string& text) {
    const auto codePage = parseUnsigned(text);
    const std::vector<std::uint32_t> known = front::codePagesWithCharset();
    if (!codePage || std::find(known.begin(), known.end(), *codePage) == known.end())
        throw std::invalid_argument("no charset for code page " + text +
                                    " (known: " + knownCodePages(" ") + ")");
    return *codePage;
}

unsigned numberOption(const std::string& option, const std::string& text, unsigned most) {
    const auto value = parseUnsigned(text);
    if (!value || *value == 0 || *value > most)
        throw std::invalid_argument(option + " takes 1 to " + std::to_string(most));
    return *value;
}

Options parseOptions(int argc, char** argv) {
    Options options;
    options.query.mediaNames = knownMediaNames();
    options.query.timeout = std::chrono::seconds(kDefaultTimeout);
    std::vector<std::string> addresses;
    Arguments arguments(argc, argv);
    while (arguments.next()) {
        const std::string arg = arguments.current();
        if (arg == "--generation") {
            const std::string g = arguments.value();
            if (g == "attributes")
                options.query.generation = Generation::attributes;
            else if (g == "information")
                options.query.generation = Generation::information;
            else if (g == "auto")
                options.query.generation = Generation::automatic;
            else
                throw std::invalid_argument("unknown generation: " + g);
        } else if (arg == "--names") {
            options.query.names = splitList(arguments.value());
        } else if (arg == "--media") {
            options.query.mediaNames = splitList(arguments.value());
            options.mediaGiven = true;
        } else if (arg == "--json") {
            arguments.noValue();
            options.json = true;
        } else if (arg == "--code-page") {
            options.query.codePage = codePageOption(arguments.value());
        } else if (arg == "--jobs") {
            options.jobs = numberOption(arg, arguments.value(), kMaxJobs);
        } else if (arg == "--timeout") {
            options.query.timeout =
                std::chrono::seconds(numberOption(arg, arguments.value(), kMaxTimeout));
        } else if (arg == "--library") {
            options.library = arguments.value();
        } else if (arguments.isOption()) {
            throw std::invalid_argument("unknown option: " + arg);
        } else {
            addresses.push_back(arg);
        }
    }
    if (options.mediaGiven && !options.library)
        throw std::invalid_argument("--media reads records back: it needs --library");
    options.addresses = parseAddresses(addresses);
    if (options.addresses.empty())
        throw std::invalid_argument("no ADDRESS given");
    return options;
}

// The jobs the open-file limit can serve, telling the user when that is
// fewer than asked.
unsigned servableJobs(unsigned asked) {
    const std::uint64_t limit = raiseOpenFileLimit();
    const std::uint64_t most =
        std::max<std::uint64_t>(1, limit > kFilesKept ? (limit - kFilesKept) / kFilesPerJob : 1);
    if (asked <= most)
        return asked;
    writeError("kovrin-query: " + std::to_string(most) + (most == 1 ? " job" : " jobs") + ", not " +
               std::to_string(asked) + ": the open-file limit is " + std::to_string(limit) + "\n");
    return static_cast<unsigned>(most);
}

// What the run has printed so far and the lock that keeps each write
// whole: a stop request takes it before the program ends.
class Output {
public:
    Output(std::size_t total, bool progress) : total_(total), progress_(progress) {}

    // Prints text whole, now; ends the program with status 2 when it
    // cannot be written.
    void print(const std::string& text) {
        const std::lock_guard held(lock_);
        clearProgress();
        if (const auto error = writeOutput(text)) {
            writeError("kovrin-query: cannot write the output: " + *error + "\n");
            std::_Exit(2);
        }
        ++printed_;
        if (progress_)
            writeError("\r" + std::to_string(printed_) + " of " + std::to_string(total_) +
                       " devices");
    }

    // Ends the program with status once no write is under way (or the
    // one under way has hung for kStopWait: a reader that stopped reading).
    [[noreturn]] void stop(int status) {
        static_cast<void>(lock_.try_lock_for(kStopWait));
        clearProgress();
        std::_Exit(status);
    }

    void finish() {
        const std::lock_guard held(lock_);
        clearProgress();
    }

private:
    void clearProgress() {
        if (progress_ && printed_ > 0)
            clearErrorLine();
    }

    std::timed_mutex lock_;
    const std::size_t total_;
    const bool progress_;
    std::size_t printed_ = 0;
};

// Queries every address on options.jobs threads. Answers are printed in
// the order of the addresses as soon as all before them are in, and
// dropped then, so a fleet of any size takes no more memory than the
// devices in flight; none waits past the deadline of a device before it.
bool queryAll(const Library* library, const Options& options, Output& output) {
    const std::size_t total = options.addresses.size();
    const std::optional<std::uint32_t> codePage =
        library ? std::optional(options.query.codePage.value_or(front::hostCodePage()))
                : options.query.codePage;
    std::vector<std::optional<DeviceAnswer>> answers(total);
    std::vector<std::string> failures;
    std::atomic<std::size_t> next{0};
    std::mutex lock; // answers, printed, failures and failure
    std::size_t printed = 0;
    std::string failure;

    const auto store = [&](std::size_t i, DeviceAnswer answer) {
        const std::lock_guard held(lock);
        answers[i] = std::move(answer);
        for (; printed < total && answers[printed]; ++printed) {
            const DeviceAnswer& a = *answers[printed];
            output.print(options.json ? answerJson(a, codePage) : answerTable(a, codePage));
            if (a.code != KOVRIN_OK)
                failures.push_back(a.reason);
            answers[printed].reset();
        }
    };
    const auto work = [&] {
        try {
            for (std::size_t i; (i = next++) < total;) {
                const std::uint32_t address = options.addresses[i];
                store(i, library ? queryThroughLibrary(*library, address, options.query)
                                 : queryDevice(address, options.query));
            }
        } catch (const std::exception& e) {
            const std::lock_guard held(lock);
            failure = e.what();
            next = total;
        }
    };
    std::vector<std::thread> threads;
    const std::size_t jobs =
        servableJobs(static_cast<unsigned>(std::min<std::size_t>(options.jobs, total)));
    for (std::size_t t = 0; t < jobs; ++t)
        threads.emplace_back(work);
    for (std::thread& thread : threads)
        thread.join();
    output.finish();
    if (!failure.empty()) {
        writeError("kovrin-query: " + failure + "\n");
        return false;
    }
    if (total > 1)
        writeError("kovrin-query: " + runSummary(failures, total) + "\n");
    return failures.empty();
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> arguments = programArguments(argc, argv);
    std::vector<char*> words;
    for (std::string& argument : arguments)
        words.push_back(argument.data());
    words.push_back(nullptr);
    Options options;
    if (const auto status =
            cli::readCommandLine(static_cast<int>(arguments.size()), words.data(), "kovrin-query",
                                 kUsage, printHelp, parseOptions, options))
        return *status;
    Output output(options.addresses.size(), options.addresses.size() > 1 && errorIsTerminal());
    onStopRequest([&output](int status) { output.stop(status); });
    try {
        std::unique_ptr<Library> library;
        if (options.library)
            library = std::make_unique<Library>(*options.library, options.query.codePage);
        return queryAll(library.get(), options, output) ? 0 : 1;
    } catch (const std::runtime_error& e) {
        writeError("kovrin-query: " + std::string(e.what()) + "\n");
        return 1;
    }
}
