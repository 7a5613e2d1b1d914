// Both queries end to end, as a host runs them: the shared library loaded
// with dlopen, the device a loopback server on port 80 of an address of
// its own, the host's code page given through KOVRIN_CODE_PAGE.

#include "TestServer.h"
#include "kovrin/kovrin.h"
#include "tests/front/CannedReplies.h"
#include "tests/front/ScopedEnvironment.h"
#include "tests/front/TableEntries.h"

#include <arpa/inet.h>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <net/if.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <functional>
#include <memory>
#include <thread>

namespace {

using namespace kovrin::test::front;
using kovrin::test::RecordedRequest;
using kovrin::test::Reply;
using kovrin::test::TestServer;
using Clock = std::chrono::steady_clock;

// Loads the library with dlopen and runs both media type queries against loopback servers with
// scripted SOAP replies, then checks the answer, the supported flag, the table and the requests.
// Protocol holds what differs between the two generations, so one list of scenarios serves both.
// DeviceTest hands out addresses and leaves the server off until listen() is called, because one
// test needs a port where nothing listens. The other tests cover escaping, a null name list, an
// unset address, timing and parallel objects.
constexpr std::uint16_t kDevicePort = 80;
// The value opens with a double quote; the closing one is added after the operation name.
constexpr const char* kSoapActionBase = "\"urn:schemas-tolvic-jp:service:mfp-1-1#";

// The library as a host holds it: loaded once, reached through Kovrin.
class Library {
public:
    // A function-local static is initialized once even when several threads arrive together, which
    // the eight-thread test may do. If loading throws, the next call tries again.
    static Library& instance() {
        static Library library;
        return library;
    }
    // The caller owns the object; the unique_ptr ends it with a plain delete.
    std::unique_ptr<Kovrinel> create() const { return std::unique_ptr<Kovrinel>(create_()); }

private:
    // RTLD_NOW resolves the library's functions here, so a missing one fails with dlerror's text
    // and not in the middle of a test. RTLD_LOCAL keeps its symbols out of later lookups, so the
    // tests go through the one export.
    Library() : handle_(dlopen(KOVRIN_LIBRARY, RTLD_NOW | RTLD_LOCAL)) {
        if (handle_ == nullptr)
            throw std::runtime_error(dlerror());
        create_ = reinterpret_cast<KovrinFunction>(dlsym(handle_, "Kovrin"));
        if (create_ == nullptr)
            throw std::runtime_error("no Kovrin export");
    }
    // Not closed again: the code behind the objects must stay mapped while any of them lives.
    void* handle_;
    // Not null once the constructor has returned.
    KovrinFunction create_ = nullptr;
};

// A device address of 127.0.3.0/24 in network byte order.
std::uint32_t deviceAddress(int host) {
    // The host number must lie in 0 to 255 to form an address. inet_pton writes network byte
    // order, so 10 gives the bytes 127, 0, 3, 10.
    in_addr address{};
    inet_pton(AF_INET, ("127.0.3." + std::to_string(host)).c_str(), &address);
    return address.s_addr;
}

enum class Generation { attributes, information };

struct Protocol {
    // Called as (*k.*protocol.query)(names): the unique_ptr is dereferenced first, since it has no
    // ->* of its own.
    std::int32_t (Kovrinel::*query)(const char* const*);
    const char* operation;
    const char* path;
    std::string (*reply)(const char*, const std::vector<MediaType>&);
    // The request for the names of kNames, as it appears on the wire.
    const char* request;
};

// Both entries are static, so the returned reference stays valid for the whole run.
const Protocol& protocolOf(Generation g) {
    static const Protocol attributes{
        &Kovrinel::getMediaTypesByAttributes, "get_attributes", "/tolvic-mfp-srv", attributesReply,
        "<get_attributes><attribute-names><attribute-name>media-type-defined</attribute-name>"
        "</attribute-names></get_attributes>"};
    static const Protocol information{
        &Kovrinel::getMediaTypesByInformation, "get_information", "/rezaz-service",
        informationReply,
        "<get_information><requests><request>media-type-defined</request></requests>"
        "</get_information>"};
    return g == Generation::attributes ? attributes : information;
}

const char* const kNames[] = {"media-type-defined", ""};

Reply soap(const std::string& body) {
    return Reply::canned(200, body, {{"Content-Type", "text/xml; charset=utf-8"}});
}

// Checks what the device received: each request a POST of the
// generation's request to its service path.
void expectRequests(const std::vector<RecordedRequest>& requests, const Protocol& protocol,
                    const char* request) {
    // An empty list passes without a check, so callers compare the number of requests themselves.
    for (const RecordedRequest& r : requests) {
        EXPECT_EQ(r.method, "POST");
        EXPECT_EQ(r.target, protocol.path);
        EXPECT_EQ(r.header("SOAPAction"), kSoapActionBase + std::string(protocol.operation) + "\"");
        // Searches rather than compares, because the request sits inside an envelope.
        EXPECT_NE(r.body.find(request), std::string::npos) << r.body;
    }
}

// One test per device address: a port-80 server on an address no other
// test uses.
class DeviceTest : public testing::Test {
protected:
    // Reserves the address only; a test that wants a device there calls listen().
    void SetUp() override { host_ = nextHost(); }
    void listen(unsigned threads = 1) {
        server_ = std::make_unique<TestServer>(threads);
        server_->start("127.0.3." + std::to_string(host_), kDevicePort);
    }
    // Makes a new object on each call, with a table of its own, and works whether or not a server
    // is up.
    std::unique_ptr<Kovrinel> object() const {
        auto k = Library::instance().create();
        k->setDeviceAddress(deviceAddress(host_));
        return k;
    }

    // Another address no other test uses.
    static int nextHost() {
        // Counts up through the process, so numbers run from 10 to 254. Passing that limit records
        // a test failure but still returns the number.
        const int host = nextHost_++;
        EXPECT_LT(host, 255);
        return host;
    }

    int host_ = 0;
    // Null until listen() or the test itself makes a server.
    std::unique_ptr<TestServer> server_;

private:
    // Numbers below 10 are not handed out; UnsetAddress uses 1.
    static inline int nextHost_ = 10;
};

// One expected outcome of a second query, run after a first one has succeeded on the same object.
struct Scenario {
    std::string name;
    Generation generation;
    // Replies to this query, after one that left the previous table.
    std::vector<Reply> replies;
    std::int32_t answer;
    // Expected from isOperationSupported. A failed query does not by itself clear it: an HTML
    // error page still expects 1, while the result code unsupported-operation expects 0.
    unsigned char supported;
    // What getMediaType answers for each key afterwards.
    std::vector<Entry> records;
    // Goes into KOVRIN_CODE_PAGE; the expected display names are bytes in this code page.
    std::uint32_t codePage;
};

class Scenarios : public DeviceTest, public testing::WithParamInterface<Scenario> {};

const Entry kPrevious{"prev", "prev", "Previous"};

// Runs the query twice on one object. The first reply fills the table with "prev", so that the
// second can be seen to replace the table or leave it alone.
TEST_P(Scenarios, AnswerFlagTableAndRequests) {
    const Scenario& s = GetParam();
    const Protocol& protocol = protocolOf(s.generation);
    const ScopedEnvironment codePage("KOVRIN_CODE_PAGE", std::to_string(s.codePage).c_str());
    listen();
    server_->enqueue(soap(protocol.reply("ok", {{"prev", "Previous"}})));
    for (const Reply& reply : s.replies)
        server_->enqueue(reply);
    const auto k = object();
    ASSERT_EQ((*k.*protocol.query)(kNames), KOVRIN_OK);

    EXPECT_EQ((*k.*protocol.query)(kNames), s.answer);
    EXPECT_EQ(k->isOperationSupported(), s.supported);
    for (const Entry& e : s.records)
        EXPECT_EQ(entryOf(e.key, k->getMediaType(e.key.c_str())), e);
    // A success replaces the whole table; a failure keeps the previous one.
    const Entry gone{"prev", "", ""};
    EXPECT_EQ(entryOf("prev", k->getMediaType("prev")), s.answer == KOVRIN_OK ? gone : kPrevious);

    const auto requests = server_->requests();
    // One request for the first query and one for each scripted reply, so three for
    // not_available_then_ok. This is where a missing or surplus retry shows.
    EXPECT_EQ(requests.size(), 1 + s.replies.size());
    expectRequests(requests, protocol, protocol.request);
}

const std::vector<MediaType> kThree = {
    {"A4", "A4 \xE6\x99\xAE\xE9\x80\x9A\xE7\xB4\x99"}, // A4 and three kanji
    {"glossy", "Papier glac\xC3\xA9"},
    {"photo", "\xE5\x86\x99\xE7\x9C\x9F"}, // two kanji
};

// Builds each case once per generation. The prefix keeps the names apart, since gtest needs unique
// names for the instances.
std::vector<Scenario> scenarios() {
    // The Fault is a direct child of the Envelope, with no Body, and its prefix differs from the
    // envelope's. This form is expected to clear the supported flag; the Fault inside a Body below
    // is not.
    const std::string faultChild =
        "<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\">"
        "<x:Fault xmlns:x=\"urn:x\"><faultcode>x:Client</faultcode></x:Fault>"
        "</SOAP-ENV:Envelope>";
    const std::string faultInBody =
        envelope("<SOAP-ENV:Fault><faultcode>SOAP-ENV:Server</faultcode></SOAP-ENV:Fault>");
    const Reply html =
        Reply::canned(500, "<html><body><h1>500 Internal Server Error</h1></body></html>",
                      {{"Content-Type", "text/html"}});
    // One reply with the media types of both generations. Each query must pick up its own part: A4
    // for attributes, B5 for information.
    const std::string both =
        envelope("<r><result-code>ok</result-code>" + attributeValues({{"A4", "from attributes"}}) +
                 informationResponses({{"B5", "from information"}}) + "</r>");
    const std::string n40(40, 'n');
    const std::string d200(200, 'd');
    const std::int32_t ok = KOVRIN_OK;
    const std::int32_t fail = KOVRIN_E_FAIL;
    const Entry noA4{"A4", "", ""};

    std::vector<Scenario> out;
    for (const Generation g : {Generation::attributes, Generation::information}) {
        const bool attributes = g == Generation::attributes;
        const auto reply = [&](const char* code, const std::vector<MediaType>& types) {
            return soap(protocolOf(g).reply(code, types));
        };
        const auto add = [&](const char* name, std::vector<Reply> replies, std::int32_t answer,
                             unsigned char supported, std::vector<Entry> records,
                             std::uint32_t codePage = 65001) {
            out.push_back({std::string(attributes ? "attributes_" : "information_") + name, g,
                           std::move(replies), answer, supported, std::move(records), codePage});
        };
        add("ok_65001", {reply("ok", kThree)}, ok, 1,
            {{"A4", "A4", "A4 \xE6\x99\xAE\xE9\x80\x9A\xE7\xB4\x99"},
             {"glossy", "glossy", "Papier glac\xC3\xA9"},
             {"photo", "photo", "\xE5\x86\x99\xE7\x9C\x9F"}});
        // Each kanji becomes two bytes in 932. The accented e has no place there and turns into
        // one question mark.
        add("ok_932", {reply("ok", kThree)}, ok, 1,
            {{"A4", "A4", "A4 \x95\x81\x92\xCA\x8E\x86"},
             {"glossy", "glossy", "Papier glac?"},
             {"photo", "photo", "\x8E\xCA\x90\x5E"}},
            932);
        // Here the accented e is the single byte E9, and each kanji gives one question mark, not
        // one for each of its three UTF-8 bytes.
        add("ok_1252", {reply("ok", kThree)}, ok, 1,
            {{"A4", "A4", "A4 ???"},
             {"glossy", "glossy", "Papier glac\xE9"},
             {"photo", "photo", "??"}},
            1252);
        add("fault_child", {soap(faultChild)}, fail, 0, {noA4});
        add("fault_in_body", {soap(faultInBody)}, fail, 1, {noA4});
        add("unsupported_operation", {reply("unsupported-operation", kThree)}, fail, 0, {noA4});
        // The first answer leads to a second request. Its B5 must not reach the table, which holds
        // only what the successful answer brought.
        add("not_available_then_ok",
            {reply("operation-not-available", {{"B5", "first"}}), reply("ok", {{"A4", "second"}})},
            ok, 1, {{"A4", "A4", "second"}, {"B5", "", ""}});
        // The query gives up after the second such answer; the request count rules out a third
        // try.
        add("not_available_twice",
            {reply("operation-not-available", kThree), reply("operation-not-available", kThree)},
            fail, 1, {noA4});
        // The result code is compared with case: OK is not ok.
        add("ok_in_capitals", {reply("OK", kThree)}, fail, 1, {noA4});
        // Media types alone do not make a success.
        add("no_result_code", {reply(nullptr, kThree)}, fail, 1, {noA4});
        // An empty list is still a success and replaces the previous table.
        add("no_media_types", {reply("ok", {})}, ok, 1, {noA4});
        // The later of two equal names wins.
        add("two_with_one_name", {reply("ok", {{"A4", "first"}, {"A4", "second"}})}, ok, 1,
            {{"A4", "A4", "second"}});
        add("without_a_name", {reply("ok", {{nullptr, "nameless"}})}, ok, 1,
            {{"", "", "nameless"}});
        add("html_with_status_500", {html}, fail, 1, {noA4});
        add("not_xml", {Reply::canned(200, "Service Unavailable")}, fail, 1, {noA4});
        // XML allows a single top-level element, so the extra one spoils an otherwise good reply.
        add("two_top_level_elements", {soap(protocolOf(g).reply("ok", kThree) + "<more/>")}, fail,
            1, {noA4});
        // The lookup key is the full name of 40 characters, while the record holds the first 39 of
        // it. The display name of 200 is cut to 39 in the same way.
        add("long_names", {reply("ok", {{n40.c_str(), n40.c_str()}, {"A4", d200.c_str()}})}, ok, 1,
            {{n40, n40.substr(0, 39), n40.substr(0, 39)}, {"A4", "A4", d200.substr(0, 39)}});
        add("both_generations", {soap(both)}, ok, 1,
            {attributes ? Entry{"A4", "A4", "from attributes"}
                        : Entry{"B5", "B5", "from information"}});
    }
    return out;
}

INSTANTIATE_TEST_SUITE_P(Device, Scenarios, testing::ValuesIn(scenarios()),
                         [](const auto& info) { return info.param.name; });

// Markup characters in a name must reach the device as text: a&b travels as a&amp;b. The closing >
// may stand as it is in XML text.
TEST_F(DeviceTest, NamesArriveAsText) {
    listen();
    server_->always(soap(attributesReply("ok", {})));
    const char* const names[] = {"a&b", "<x>", "A4", ""};
    ASSERT_EQ(object()->getMediaTypesByAttributes(names), KOVRIN_OK);
    const auto requests = server_->requests();
    ASSERT_EQ(requests.size(), 1u);
    expectRequests(requests, protocolOf(Generation::attributes),
                   "<attribute-names><attribute-name>a&amp;b</attribute-name>"
                   "<attribute-name>&lt;x></attribute-name>"
                   "<attribute-name>A4</attribute-name></attribute-names>");
}

// The server would answer ok, so the failure can only come from the null list.
TEST_F(DeviceTest, NothingIsSentWithoutNames) {
    listen();
    server_->always(soap(attributesReply("ok", {{"A4", "A4"}})));
    EXPECT_EQ(object()->getMediaTypesByAttributes(nullptr), KOVRIN_E_FAIL);
    EXPECT_EQ(object()->getMediaTypesByInformation(nullptr), KOVRIN_E_FAIL);
    EXPECT_TRUE(server_->requests().empty());
}

// An object reads the host's code page at its first query and keeps it; an
// object made after the environment changed reads the new one.
TEST_F(DeviceTest, AnObjectKeepsTheCodePageOfItsFirstQuery) {
    const ScopedEnvironment given("KOVRIN_CODE_PAGE", nullptr);
    const ScopedEnvironment locale("LC_ALL", "C.UTF-8");
    listen();
    server_->always(soap(attributesReply("ok", {{"glossy", "Glac\xC3\xA9"}})));
    const auto displayName = [](const std::unique_ptr<Kovrinel>& k) {
        EXPECT_EQ(k->getMediaTypesByAttributes(kNames), KOVRIN_OK);
        return std::string(k->getMediaType("glossy").displayName);
    };
    const auto first = object();
    EXPECT_EQ(displayName(first), "Glac\xC3\xA9");
    setenv("LC_ALL", "C", 1);
    EXPECT_EQ(displayName(first), "Glac\xC3\xA9");
    EXPECT_EQ(displayName(object()), "Glac?");
}

// The exit code of a check run in a child process with a loopback network
// of its own: 0 when it held, 1 when it failed, 2 when there is no such
// network (unshare needs root or a user namespace).
int inPrivateNetwork(const std::function<bool()>& check) {
    const pid_t child = fork();
    if (child == 0) {
        // The new namespace belongs to this thread and to threads it starts later, which is how a
        // server started by check ends up inside it.
        if (unshare(CLONE_NEWNET) != 0)
            _exit(2);
        // The socket carries no data; the interface ioctls just need a descriptor.
        const int fd = socket(AF_INET, SOCK_DGRAM, 0);
        ifreq lo{};
        std::strcpy(lo.ifr_name, "lo");
        if (fd < 0 || ioctl(fd, SIOCGIFFLAGS, &lo) != 0)
            _exit(2);
        // A new namespace starts with loopback down. The flags are read first so that IFF_UP is
        // added to them and the others stay.
        lo.ifr_flags |= IFF_UP;
        if (ioctl(fd, SIOCSIFFLAGS, &lo) != 0)
            _exit(2);
        close(fd);
        // _exit skips the exit handlers and stdio buffers copied from the parent, which would
        // otherwise run or print twice.
        _exit(check() ? 0 : 1);
    }
    int status = 0;
    // A child killed by a signal counts as a failed check.
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return 1;
    return WEXITSTATUS(status);
}

// 0.0.0.0, the address of an object nobody gave one, reaches the local host
// on Linux: a server there on port 80 must hear nothing from it, and hears
// the same query once the object has an address.
TEST(UnsetAddress, SendsNothingToTheLocalHost) {
    const int result = inPrivateNetwork([] {
        TestServer server;
        server.start("0.0.0.0", kDevicePort);
        server.always(soap(attributesReply("ok", {{"A4", "A4"}})));
        const auto k = Library::instance().create();
        const bool refused = k->getMediaTypesByAttributes(kNames) == KOVRIN_E_FAIL &&
                             k->getMediaTypesByInformation(kNames) == KOVRIN_E_FAIL &&
                             server.requests().empty();
        // Shows that the server was reachable, without which the silence before would prove
        // nothing.
        k->setDeviceAddress(deviceAddress(1));
        const bool sent =
            k->getMediaTypesByAttributes(kNames) == KOVRIN_OK && server.requests().size() == 1;
        return refused && sent;
    });
    if (result == 2)
        GTEST_SKIP() << "no private network namespace";
    EXPECT_EQ(result, 0);
}

// Bounds, not speed targets: a refused connection must not wait for the
// time-out, and a silent device must not be waited for much beyond it.
TEST_F(DeviceTest, NothingListeningFailsAtOnce) {
    // The clock is steady, so a change of the system time cannot disturb the bounds.
    const auto start = Clock::now();
    EXPECT_EQ(object()->getMediaTypesByAttributes(kNames), KOVRIN_E_FAIL);
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(5));
}

// The connection is accepted but no response head follows. The lower bound catches a query that
// gives up early, the upper one a query that hangs.
TEST_F(DeviceTest, SilentDeviceFailsAfterTheTimeOut) {
    listen();
    server_->always(
        soap(attributesReply("ok", {{"A4", "A4"}})).stallBeforeHead(kovrin::test::forever));
    const auto start = Clock::now();
    EXPECT_EQ(object()->getMediaTypesByInformation(kNames), KOVRIN_E_FAIL);
    const auto waited = Clock::now() - start;
    EXPECT_GE(waited, std::chrono::seconds(9));
    EXPECT_LT(waited, std::chrono::seconds(30));
    server_->stop();
}

TEST_F(DeviceTest, EightObjectsOnEightThreads) {
    constexpr int kThreads = 8;
    constexpr int kQueries = 100;
    // Set before the threads start, because changing the environment while other threads read it
    // is a data race.
    const ScopedEnvironment codePage("KOVRIN_CODE_PAGE", "1252");
    std::vector<kovrin::test::Listen> endpoints;
    std::vector<int> hosts;
    for (int i = 0; i < kThreads; ++i) {
        hosts.push_back(i == 0 ? host_ : nextHost());
        endpoints.push_back({{"127.0.3." + std::to_string(hosts.back()), kDevicePort}, {}});
    }
    server_ = std::make_unique<TestServer>(kThreads);
    server_->start(endpoints);
    // Each device names its one media type after its own address.
    server_->setScript([](const RecordedRequest& r) {
        return soap(attributesReply("ok", {{r.local.address.c_str(), "Glac\xC3\xA9"}}));
    });

    std::atomic<int> right{0};
    std::vector<std::thread> threads;
    // The host is captured by value, as the loop variable changes; the rest is by reference and
    // stays valid because the threads are joined before the function ends.
    for (int host : hosts)
        threads.emplace_back([&, host] {
            auto k = Library::instance().create();
            k->setDeviceAddress(deviceAddress(host));
            const std::string key = "127.0.3." + std::to_string(host);
            for (int q = 0; q < kQueries; ++q) {
                const bool answered = k->getMediaTypesByAttributes(kNames) == KOVRIN_OK;
                const MediaTypeRecord r = k->getMediaType(key.c_str());
                // Counts only complete successes; the checks wait until the threads are joined.
                // All 8 * 100 = 800 queries must count.
                if (answered && key == r.name && std::string(r.displayName) == "Glac\xE9")
                    ++right;
            }
        });
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(right.load(), kThreads * kQueries);
    EXPECT_EQ(server_->requests().size(), static_cast<std::size_t>(kThreads * kQueries));
}

} // namespace
