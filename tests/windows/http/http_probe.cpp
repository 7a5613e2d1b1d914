// Runs one exchange of the HTTP layer against a server and prints what each
// step answered, for a driver on another machine (or under an emulator)
// that scripts the server and checks the lines:
//
//   kovrin-http-probe [--set PATH=TEXT]... [--verb V] [--path P]
//                     [--version V] [--headers TEXT] [--body-hex HEX]
//                     [--body-size N] [--pieces [--flags HEX] | --drop]
//                     HOST PORT
//
// prints "connect", "open", "send" and "read" with each step's answer (as
// 0x%08X), "size" with the reply's length, "reply" with its bytes in hex
// (when at most 64 KiB; the body given in hex too, as a command line
// comes in the system's code page), "elapsed" with the exchange's milliseconds
// and "report" with what the call report says of it ("receive: 12002
// time-out after 300 ms"; nothing when nothing failed).
// With --pieces the internet client is driven directly instead, and
// "security" (option 31 after opening the request), "security-added" (after
// setting 0x100), "send" and "pieces" (each Read of 1000 bytes) are
// printed, the request opened with the flags of --flags HEX. With --drop
// the session is connected, opened and sent, then released without
// closeConnection ("dropped"), and the probe waits 3 s before its end. In TEXT,
// "\r" and "\n" stand for line ends. An internet exception out of a step
// prints "exception" and its number. "end" comes last, once every object
// of the exchange is destroyed.

#include "HttpExchange.h"
#include "tests/windows/Hex.h"

#include "http/InternetClient.h"
#include "http/interfaces/IhttpSessionFactory.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <thread>

namespace {

using namespace httptest;
using namespace CMHTTP_TolvicNet;

constexpr std::size_t shownReply = 64 * 1024;

struct Options {
    Settings settings;
    Request request;
    bool pieces = false;
    bool drop = false;
    std::uint32_t flags = 0;
    std::string host;
    std::uint16_t port = 0;
};

[[noreturn]] void usage(const char* problem) {
    std::fprintf(stderr, "kovrin-http-probe: %s\n", problem);
    std::exit(2);
}

// A command line carries no line ends: "\r" and "\n" stand for them.
std::string unescaped(const std::string& text) {
    std::string plain;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && (text[i + 1] == 'r' || text[i + 1] == 'n'))
            plain += text[++i] == 'r' ? '\r' : '\n';
        else
            plain += text[i];
    }
    return plain;
}

Options parse(int argc, char** argv) {
    Options options;
    std::vector<std::string> operands;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        const auto value = [&]() -> std::string {
            if (i + 1 >= argc)
                usage("an option lacks its value");
            return argv[++i];
        };
        if (argument == "--set") {
            const std::string setting = value();
            const std::size_t equals = setting.find('=');
            if (equals == std::string::npos)
                usage("--set takes PATH=TEXT");
            options.settings.emplace_back(setting.substr(0, equals), setting.substr(equals + 1));
        } else if (argument == "--verb") {
            options.request.verb = value();
        } else if (argument == "--path") {
            options.request.path = value();
        } else if (argument == "--version") {
            options.request.version = value();
        } else if (argument == "--headers") {
            options.request.headers = unescaped(value());
        } else if (argument == "--body-hex") {
            options.request.body = kovrin::test::fromHex(value());
        } else if (argument == "--body-size") {
            options.request.body.assign(std::strtoul(value().c_str(), nullptr, 10), 'u');
        } else if (argument == "--flags") {
            options.flags = static_cast<std::uint32_t>(std::strtoul(value().c_str(), nullptr, 16));
        } else if (argument == "--drop") {
            options.drop = true;
        } else if (argument == "--pieces") {
            options.pieces = true;
        } else {
            operands.emplace_back(argument);
        }
    }
    if (operands.size() != 2)
        usage("give HOST and PORT");
    options.host = operands[0];
    options.port = static_cast<std::uint16_t>(std::strtoul(operands[1].c_str(), nullptr, 10));
    return options;
}

void print(const char* step, HRESULT result) {
    std::printf("%s 0x%08X\n", step, static_cast<unsigned>(result));
}

void printReply(const std::string& reply) {
    std::printf("size %zu\n", reply.size());
    if (reply.size() > shownReply)
        return;
    std::printf("reply %s\n", kovrin::test::toHex(reply).c_str());
}

SmartPtr<IhttpSession> newSession(const Options& options) {
    SmartPtr<ISmartPtr> holder;
    if (createHttpSessionFactory(holder) != S_OK)
        usage("no factory");
    return SmartPtr<IhttpSession>(
        SmartPtr<IhttpSessionFactory>(holder)->createObject(httpParam(options.settings), nullptr));
}

void runSession(const Options& options) {
    const SmartPtr<IhttpSession> session = newSession(options);
    CallReport report;
    const auto start = std::chrono::steady_clock::now();
    const Exchange result = [&] {
        const CallWatch watch(report);
        return runExchange(session, options.host, options.port, options.request);
    }();
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - start);
    print("connect", result.connect);
    print("open", result.open);
    print("send", result.send);
    print("read", result.read);
    printReply(result.reply);
    std::printf("elapsed %lld\n", static_cast<long long>(elapsed.count()));
    std::printf("report %s\n", report.text().c_str());
}

// The session's own destruction is what closes the connection here; the
// wait keeps the process, and with it the sockets, alive meanwhile.
void runDropped(const Options& options) {
    {
        const SmartPtr<IhttpSession> session = newSession(options);
        const Request& request = options.request;
        print("connect", session->connect(DOMString(options.host), options.port));
        print("open", session->openRequest(DOMString(request.verb), DOMString(request.path),
                                           DOMString(request.version)));
        print("send", session->sendRequest(DOMString(request.headers), DOMString(request.body)));
    }
    std::printf("dropped\n");
    std::fflush(stdout);
    std::this_thread::sleep_for(std::chrono::seconds(3));
}

void runPieces(const Options& options) {
    CInternetSession session("http session", 1, INTERNET_OPEN_TYPE_DIRECT, "", "", 0);
    const std::unique_ptr<CHttpConnection> connection =
        session.GetHttpConnection(options.host, 0, options.port);
    const std::unique_ptr<CHttpFile> request = connection->OpenRequest(
        options.request.verb, options.request.path, 1, options.request.version, options.flags);
    std::uint32_t security = 0;
    request->QueryOption(INTERNET_OPTION_SECURITY_FLAGS, security);
    std::printf("security 0x%08X\n", static_cast<unsigned>(security));
    request->SetOption(INTERNET_OPTION_SECURITY_FLAGS, SECURITY_FLAG_IGNORE_UNKNOWN_CA);
    request->QueryOption(INTERNET_OPTION_SECURITY_FLAGS, security);
    std::printf("security-added 0x%08X\n", static_cast<unsigned>(security));
    request->SendRequest(options.request.headers, options.request.body);
    print("send", S_OK);
    std::string pieces;
    char buffer[1000];
    for (int reads = 0; reads < 20; ++reads) {
        const std::size_t n = request->Read(buffer, sizeof buffer);
        pieces += " " + std::to_string(n);
        if (n == 0)
            break;
    }
    std::printf("pieces%s\n", pieces.c_str());
}

} // namespace

int main(int argc, char** argv) {
    const Options options = parse(argc, argv);
    try {
        if (options.pieces)
            runPieces(options);
        else if (options.drop)
            runDropped(options);
        else
            runSession(options);
    } catch (const CInternetException& e) {
        std::printf("exception %u\n", static_cast<unsigned>(e.errorNumber()));
    } catch (const std::exception& e) {
        std::printf("exception %s\n", e.what());
    }
    // Everything made for the exchange is gone by now.
    std::printf("end\n");
    std::fflush(stdout);
    return 0;
}
