// Each way a simulated device answers, through the library's query code as
// the query tool runs it: the answer code, its reason, the
// operation-supported flag, the media types and the requests the device
// received; and the same device as a host sees it through the library.

#include "AddressList.h"
#include "DeviceQuery.h"
#include "SimulatedDevices.h"

#include <gtest/gtest.h>

#include <chrono>
#include <regex>

namespace kovrin::test::cli {
namespace {

using kovrin::cli::Generation;
using kovrin::cli::parseDotted;
using kovrin::cli::queryDevice;
using kovrin::cli::QueryOptions;

struct ModeCase {
    const char* modes;
    Generation generation;
    std::int32_t code;
    const char* reason; // a regular expression over the whole reason
    bool supported;
    std::size_t mediaTypes;
    std::size_t requests;
};

// GoogleTest finds this operator through the type's namespace and uses it to describe a failing
// parameter, instead of dumping the struct's bytes.
std::ostream& operator<<(std::ostream& out, const ModeCase& c) {
    return out << c.modes << " over " << kovrin::cli::operationName(c.generation);
}

constexpr Generation A = Generation::attributes;
constexpr Generation I = Generation::information;

// Every mode gives a reason of its own.
const ModeCase kCases[] = {
    {"ok", A, KOVRIN_OK, "", true, 3, 1},
    {"ok", I, KOVRIN_OK, "", true, 3, 1},
    {"fault", A, KOVRIN_E_FAIL, "soap fault: SOAP-ENV:Server: the device cannot take requests",
     true, 0, 1},
    {"unsupported-operation", A, KOVRIN_E_FAIL, "result code: unsupported-operation", false, 0, 1},
    {"unsupported-operation", I, KOVRIN_E_FAIL, "result code: unsupported-operation", false, 0, 1},
    {"operation-not-available,ok", A, KOVRIN_OK, "", true, 3, 2},
    {"operation-not-available,ok", I, KOVRIN_OK, "", true, 3, 2},
    {"operation-not-available", A, KOVRIN_E_FAIL, "result code: operation-not-available", true, 0,
     2},
    {"html-500", A, KOVRIN_E_FAIL, "http status: 500 Internal Server Error", true, 0, 1},
    {"not-xml", I, KOVRIN_E_FAIL, "xml: [a-z ]+ at line [0-9]+, column [0-9]+", true, 0, 1},
    {"stall-body=300", A, KOVRIN_OK, "", true, 3, 1},
    {"drip=1", I, KOVRIN_OK, "", true, 3, 1},
    {"close-mid-body", A, KOVRIN_E_FAIL, "receive: 12030 connection aborted", true, 0, 1},
    {"reset", I, KOVRIN_E_FAIL, "receive: 12031 connection reset", true, 0, 1},
    {"huge=100000", A, KOVRIN_E_FAIL,
     "receive: 12004 internal error: reply over the limit of 8388608 bytes \\(Content-Length "
     "[0-9]+\\)",
     true, 0, 1},
    // A device that accepts and never answers meets the library's 10 s
    // wait.
    {"stall-head", A, KOVRIN_E_FAIL, "receive: 12002 time-out after 10000 ms", true, 0, 1},
    {"stall-body", I, KOVRIN_E_FAIL, "receive: 12002 time-out after 10000 ms", true, 0, 1},
};

class QueryModes : public ::testing::TestWithParam<ModeCase> {};

TEST_P(QueryModes, AnswerReasonFlagMediaTypesAndRequests) {
    const ModeCase& c = GetParam();
    // Each case a device of its own, so no mode sequence is half used.
    static int nextHost = 10;
    const std::string address = "127.0.4." + std::to_string(nextHost++);
    SimulatedDevices devices(threeMediaTypes(), {address}, simulator::parseModeSequence(c.modes));
    QueryOptions options;
    options.generation = c.generation;
    const auto answer = queryDevice(*parseDotted(address), options);

    EXPECT_EQ(answer.code, c.code);
    EXPECT_TRUE(std::regex_match(answer.reason, std::regex(c.reason))) << answer.reason;
    EXPECT_EQ(answer.operationSupported, c.supported);
    EXPECT_EQ(answer.mediaTypes.size(), c.mediaTypes);
    ASSERT_TRUE(devices.server().waitForRequests(c.requests, std::chrono::seconds(5)));
    const auto requests = devices.server().requests();
    ASSERT_EQ(requests.size(), c.requests);
    for (const RecordedRequest& r : requests) {
        EXPECT_EQ(r.target, c.generation == A ? "/tolvic-mfp-srv" : "/rezaz-service");
        EXPECT_NE(r.body.find(c.generation == A ? "<attribute-name>media-type-defined<"
                                                : "<request>mediaTypeList<"),
                  std::string::npos);
    }
}

INSTANTIATE_TEST_SUITE_P(EachMode, QueryModes, ::testing::ValuesIn(kCases));

TEST(QueryModes, NothingListeningCannotConnect) {
    const auto answer = queryDevice(*parseDotted("127.0.4.9"), QueryOptions{});
    EXPECT_EQ(answer.code, KOVRIN_E_FAIL);
    EXPECT_EQ(answer.reason, "connect: 12029 cannot connect");
    EXPECT_EQ(answer.generation, A); // nothing refused: no second generation
}

TEST(QueryModes, ATricklingDeviceEndsAtTheDeadline) {
    SimulatedDevices devices(threeMediaTypes(), {"127.0.4.42"},
                             simulator::parseModeSequence("drip=400"));
    QueryOptions options;
    options.timeout = std::chrono::seconds(2);
    const auto start = std::chrono::steady_clock::now();
    const auto answer = queryDevice(*parseDotted("127.0.4.42"), options);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(4));
    EXPECT_EQ(answer.code, KOVRIN_E_FAIL);
    EXPECT_EQ(answer.reason, "receive: 12002 time-out at the query's deadline of 2000 ms");
}

TEST(QueryModes, AutoFallsBackWhenTheFirstGenerationIsRefused) {
    struct Case {
        const char* modes;
        bool supported;
    } cases[] = {
        {"unsupported-operation,ok", true},
        // A Fault inside the Body leaves the host's flag alone, and still
        // says the device does not serve the generation.
        {"fault,ok", true},
    };
    int host = 43;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.modes);
        const std::string address = "127.0.4." + std::to_string(host++);
        SimulatedDevices devices(threeMediaTypes(), {address},
                                 simulator::parseModeSequence(c.modes));
        const auto answer = queryDevice(*parseDotted(address), QueryOptions{});
        EXPECT_EQ(answer.code, KOVRIN_OK);
        EXPECT_EQ(answer.generation, I);
        EXPECT_EQ(answer.operationSupported, c.supported);
        EXPECT_EQ(answer.mediaTypes.size(), 3u);
        const auto requests = devices.server().requests();
        ASSERT_EQ(requests.size(), 2u);
        EXPECT_EQ(requests[0].target, "/tolvic-mfp-srv");
        EXPECT_EQ(requests[1].target, "/rezaz-service");
    }
}

// Names as vendors give them, which no built-in list holds: every one, in
// the device's order, duplicates included; through the library only those
// the names looked up find.
TEST(QueryModes, EveryMediaTypeInTheDevicesOrder) {
    const std::vector<simulator::MediaType> vendor = {
        {"Thick 2", "Thick 2"}, {"A4", "A4 \xE6\x99\xAE\xE9\x80\x9A\xE7\xB4\x99"}, // 普通紙
        {"plain", "Plain"},     {"Recycled", "Recycl\xC3\xA9"},                    // é
        {"A4", "A4 again"},
    };
    SimulatedDevices devices(vendor, {"127.0.4.45"});
    QueryOptions options;
    // The device's own text, and a UTF-8 host's records, are the same here.
    for (const std::optional<std::uint32_t> codePage : {std::optional<std::uint32_t>(), {65001u}}) {
        options.codePage = codePage;
        const auto answer = queryDevice(*parseDotted("127.0.4.45"), options);
        ASSERT_EQ(answer.mediaTypes.size(), vendor.size());
        for (std::size_t i = 0; i < vendor.size(); ++i) {
            EXPECT_EQ(answer.mediaTypes[i].name, vendor[i].name);
            EXPECT_EQ(answer.mediaTypes[i].displayName, vendor[i].displayName);
        }
    }

    options.codePage = 932;
    const auto host = queryDevice(*parseDotted("127.0.4.45"), options);
    ASSERT_EQ(host.mediaTypes.size(), vendor.size());
    EXPECT_EQ(host.mediaTypes[1].displayName, "A4 \x95\x81\x92\xCA\x8E\x86");
    EXPECT_EQ(host.mediaTypes[3].displayName, "Recycl?");

    options.codePage.reset();
    options.mediaNames = kovrin::cli::knownMediaNames();
    const auto seen =
        kovrin::cli::queryThroughLibrary(library(), *parseDotted("127.0.4.45"), options);
    EXPECT_EQ(seen.code, KOVRIN_OK);
    ASSERT_EQ(seen.mediaTypes.size(), 1u); // the well-known names find "plain" alone
    EXPECT_EQ(seen.mediaTypes[0].name, "plain");
}

} // namespace
} // namespace kovrin::test::cli
