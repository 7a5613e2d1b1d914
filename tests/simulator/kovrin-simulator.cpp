// kovrin-simulator: answers on loopback addresses as multi-function
// printers of both generations do, for the library's tests and for anyone
// testing a host program without a device.

#include "AddressList.h"
#include "CommandLine.h"
#include "Device.h"
#include "FileLimit.h"
#include "MediaList.h"
#include "Modes.h"
#include "TestServer.h"

#include <cctype>
#include <csignal>
#include <cstdio>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using namespace kovrin;
using namespace kovrin::simulator;

namespace {

// Kept apart from the long help because readCommandLine takes it by itself as well.
const char* const kUsage =
    "usage: kovrin-simulator [--listen ADDRESS[:PORT]]... [--listen-tls ADDRESS[:PORT]]...\n"
    "                        [--certificate FILE --key FILE] [--media FILE]\n"
    "                        [--mode [ADDRESS=]MODE[,MODE...]]... [--threads N] [--quiet]\n";

void printHelp() {
    std::printf("%s", kUsage);
    std::printf("\n"
                "Answers get_attributes on /tolvic-mfp-srv and get_information on\n"
                "/rezaz-service as a device does, from its media list.\n"
                "\n"
                "  --listen A[:P]      plain HTTP on A (a.b.c.d, a range a.b.c.d-e.f.g.h or\n"
                "                      @FILE), port P (default 80); repeatable\n"
                "  --listen-tls A[:P]  the same over TLS, with --certificate and --key (PEM)\n"
                "  --media FILE        the media list: a JSON array of objects with \"name\"\n"
                "                      and \"displayName\" (default: 24 built-in types)\n"
                "  --mode [A=]MODES    how the devices (or those at A) answer: a comma-\n"
                "                      separated list used one per request, the last one\n"
                "                      kept (operation-not-available,ok: once). Modes:\n"
                "                      %s\n"
                "                      stall-head=MS, stall-body=MS, drip=MS (per byte),\n"
                "                      huge=N (N media types); stalls last until stopped\n"
                "                      unless given MS\n"
                "  --threads N         threads serving all addresses (default: one per core)\n"
                "  --quiet             no request log (otherwise one JSON line per request)\n"
                "\n"
                "Prints \"kovrin-simulator: ready ...\" once listening; stops on SIGINT or\n"
                "SIGTERM.\n",
                modeNames().c_str());
}

// The initial values are what holds when an option is absent: a single "ok" step, the built-in
// media list and one thread per core. hardware_concurrency may answer 0 when it cannot tell, hence
// the lower bound of 1. Modes for single addresses wait in addressModes until main has a Device to
// give them to.
struct Options {
    std::vector<test::Listen> listens;
    std::string certificate, key;
    std::vector<MediaType> media = defaultMediaList();
    ModeSequence modes = {ModeStep{}};
    std::vector<std::pair<std::vector<std::uint32_t>, ModeSequence>> addressModes;
    unsigned threads = std::max(1u, std::thread::hardware_concurrency());
    bool quiet = false;
};

// The range is checked before the narrowing cast; 65616 would otherwise turn into port 80. Port 0
// is refused too.
std::uint16_t parsePort(const std::string& text) {
    const auto port = cli::parseUnsigned(text);
    if (!port || *port == 0 || *port > 65535)
        throw std::invalid_argument("not a port: " + text);
    return static_cast<std::uint16_t>(*port);
}

// Adds one listening endpoint for each address in spec, all on the same port.
void addListens(const std::string& spec, bool tls, Options& options) {
    std::string addresses = spec;
    std::uint16_t port = 80;
    const std::size_t colon = spec.rfind(':');
    if (colon != std::string::npos && spec.find('.', colon) == std::string::npos) {
        addresses = spec.substr(0, colon);
        port = parsePort(spec.substr(colon + 1));
    }
    for (const std::uint32_t a : cli::parseAddresses({addresses})) {
        // For TLS, the empty TlsFiles only marks the endpoint. parseOptions puts the file names in
        // once it has read all arguments.
        test::Listen listen{test::Endpoint{cli::dotted(a), port}, std::nullopt};
        if (tls)
            listen.tls = test::TlsFiles{};
        options.listens.push_back(listen);
    }
}

Options parseOptions(int argc, char** argv) {
    Options options;
    cli::Arguments arguments(argc, argv);
    while (arguments.next()) {
        const std::string arg = arguments.current();
        const auto value = [&] { return arguments.value(); };
        if (arg == "--listen" || arg == "--listen-tls") {
            addListens(value(), arg == "--listen-tls", options);
        } else if (arg == "--certificate") {
            options.certificate = value();
        } else if (arg == "--key") {
            options.key = value();
        } else if (arg == "--media") {
            try {
                options.media = loadMediaList(value());
            } catch (const std::runtime_error& e) {
                throw std::invalid_argument(e.what());
            }
        } else if (arg == "--mode") {
            const std::string spec = value();
            const std::size_t equals = spec.find('=');
            // Modes are words; an address part starts with a digit or '@'.
            if (equals != std::string::npos &&
                (std::isdigit(static_cast<unsigned char>(spec[0])) || spec[0] == '@'))
                options.addressModes.emplace_back(cli::parseAddresses({spec.substr(0, equals)}),
                                                  parseModeSequence(spec.substr(equals + 1)));
            else
                options.modes = parseModeSequence(spec);
        } else if (arg == "--threads") {
            const auto threads = cli::parseUnsigned(value());
            if (!threads || *threads == 0 || *threads > 256)
                throw std::invalid_argument("--threads takes 1 to 256");
            options.threads = *threads;
        } else if (arg == "--quiet") {
            arguments.noValue();
            options.quiet = true;
        } else {
            throw std::invalid_argument("unknown argument: " + arg);
        }
    }
    if (options.listens.empty())
        throw std::invalid_argument("nothing to listen on: give --listen");
    for (test::Listen& listen : options.listens) {
        if (!listen.tls)
            continue;
        if (options.certificate.empty() || options.key.empty())
            throw std::invalid_argument("--listen-tls needs --certificate and --key");
        listen.tls = test::TlsFiles{options.certificate, options.key};
    }
    return options;
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    if (const auto status = cli::readCommandLine(argc, argv, "kovrin-simulator", kUsage, printHelp,
                                                 parseOptions, options))
        return *status;

    // A listening socket per address: a fleet of a thousand passes the
    // usual soft limit of 1,024 descriptors.
    cli::raiseOpenFileLimit();

    // Blocked here, before any thread starts, so that every thread leaves
    // the two signals to sigwait below.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    Device device(options.media, options.modes, options.quiet ? nullptr : stdout);
    std::set<std::string> served;
    for (const test::Listen& listen : options.listens)
        served.insert(listen.endpoint.address);
    std::vector<std::string> unserved;
    for (const auto& [addresses, modes] : options.addressModes)
        for (const std::uint32_t a : addresses) {
            if (served.count(cli::dotted(a)) == 0)
                unserved.push_back(cli::dotted(a));
            device.setModes(cli::dotted(a), modes);
        }
    // A mode for an address nobody queries is most likely a slip.
    if (!unserved.empty())
        std::fprintf(stderr,
                     "kovrin-simulator: warning: --mode names %zu address%s it does not listen "
                     "on (%s%s)\n",
                     unserved.size(), unserved.size() == 1 ? "" : "es", unserved.front().c_str(),
                     unserved.size() == 1 ? "" : ", ...");

    test::TestServer server(options.threads);
    server.keepRequests(false);
    server.setScript([&device](const test::RecordedRequest& r) { return device.answer(r); });
    try {
        server.start(options.listens);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kovrin-simulator: cannot listen: %s\n", e.what());
        return 1;
    }
    const test::Listen& first = options.listens.front();
    std::printf("kovrin-simulator: ready on %zu endpoint%s (%s:%u%s), %zu media types\n",
                options.listens.size(), options.listens.size() == 1 ? "" : "s",
                first.endpoint.address.c_str(), first.endpoint.port,
                options.listens.size() == 1 ? "" : " ...", options.media.size());
    std::fflush(stdout);

    int received = 0;
    sigwait(&stopSignals, &received);
    server.stop();
    std::printf("kovrin-simulator: stopped (%s)\n", received == SIGINT ? "SIGINT" : "SIGTERM");
    return 0;
}
