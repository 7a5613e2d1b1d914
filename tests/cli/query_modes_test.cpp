// Each way a simulated device answers, through the library as the query
// tool runs it: the answer code, the operation-supported flag, the media
// types a host reads back and the requests the device received.

#include "DeviceQuery.h"
#include "SimulatedDevices.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>

#include <chrono>

namespace kovrin::test::cli {
namespace {

using kovrin::cli::Generation;
using kovrin::cli::queryDevice;
using kovrin::cli::QueryOptions;

// One row of the table: the mode sequence the device plays, the operation the host asks for, and
// what must come back. requests counts what reached the device, so it exposes a retry that the
// answer code alone would hide.
struct ModeCase {
    const char* modes;
    Generation generation;
    std::int32_t code;
    bool supported;
    std::size_t mediaTypes; // of threeMediaTypes() read back
    std::size_t requests;
};

// GoogleTest finds this operator through the type's namespace and uses it to describe a failing
// parameter, instead of dumping the struct's bytes.
std::ostream& operator<<(std::ostream& out, const ModeCase& c) {
    return out << c.modes << " over " << kovrin::cli::operationName(c.generation);
}

constexpr Generation A = Generation::attributes;
constexpr Generation I = Generation::information;

// The flag turns false only in the unsupported-operation rows; other failures leave it true, since
// they do not say that the device lacks the operation. operation-not-available brings one more
// request: followed by ok it succeeds on the second, and when it is the only step it answers both
// and the call fails after two.
const ModeCase kCases[] = {
    {"ok", A, KOVRIN_OK, true, 3, 1},
    {"ok", I, KOVRIN_OK, true, 3, 1},
    {"fault", A, KOVRIN_E_FAIL, true, 0, 1},
    {"unsupported-operation", A, KOVRIN_E_FAIL, false, 0, 1},
    {"unsupported-operation", I, KOVRIN_E_FAIL, false, 0, 1},
    {"operation-not-available,ok", A, KOVRIN_OK, true, 3, 2},
    {"operation-not-available,ok", I, KOVRIN_OK, true, 3, 2},
    {"operation-not-available", A, KOVRIN_E_FAIL, true, 0, 2},
    {"html-500", A, KOVRIN_E_FAIL, true, 0, 1},
    {"not-xml", I, KOVRIN_E_FAIL, true, 0, 1},
    {"stall-body=300", A, KOVRIN_OK, true, 3, 1},
    {"drip=1", I, KOVRIN_OK, true, 3, 1},
    {"close-mid-body", A, KOVRIN_E_FAIL, true, 0, 1},
    {"reset", I, KOVRIN_E_FAIL, true, 0, 1},
    // A device that accepts and never answers meets the library's 10 s
    // time-out.
    {"stall-head", A, KOVRIN_E_FAIL, true, 0, 1},
};

class QueryModes : public ::testing::TestWithParam<ModeCase> {};

TEST_P(QueryModes, AnswerFlagTableAndRequests) {
    const ModeCase& c = GetParam();
    // Each case a device of its own, so no mode sequence is half used.
    static int nextHost = 10;
    const std::string address = "127.0.4." + std::to_string(nextHost++);
    SimulatedDevices devices(threeMediaTypes(), {address}, simulator::parseModeSequence(c.modes));
    const auto object = library().create();
    QueryOptions options;
    options.generation = c.generation;
    options.mediaNames = {"plain", "bond", "labels"};
    const auto answer = queryDevice(*object, ntohl(inet_addr(address.c_str())), options);

    EXPECT_EQ(answer.code, c.code);
    EXPECT_EQ(answer.operationSupported, c.supported);
    EXPECT_EQ(answer.mediaTypes.size(), c.mediaTypes);
    // The wait ends as soon as enough requests are in, so the exact count is compared separately
    // to catch one too many.
    ASSERT_TRUE(devices.server().waitForRequests(c.requests, std::chrono::seconds(5)));
    const auto requests = devices.server().requests();
    ASSERT_EQ(requests.size(), c.requests);
    for (const RecordedRequest& r : requests) {
        // With the generation fixed, a second request must go to the same service again. A switch
        // to the other generation would show as the wrong path or the wrong element in the body.
        EXPECT_EQ(r.target, c.generation == A ? "/tolvic-mfp-srv" : "/rezaz-service");
        EXPECT_NE(r.body.find(c.generation == A ? "<attribute-name>media-type-defined<"
                                                : "<request>mediaTypeList<"),
                  std::string::npos);
    }
}

INSTANTIATE_TEST_SUITE_P(EachMode, QueryModes, ::testing::ValuesIn(kCases));

TEST(QueryModes, AutoFallsBackToTheSecondGenerationWhenTheFirstIsUnsupported) {
    SimulatedDevices devices(threeMediaTypes(), {"127.0.4.40"},
                             simulator::parseModeSequence("unsupported-operation,ok"));
    const auto object = library().create();
    QueryOptions options;
    options.mediaNames = {"plain"};
    const auto answer = queryDevice(*object, ntohl(inet_addr("127.0.4.40")), options);
    EXPECT_EQ(answer.code, KOVRIN_OK);
    EXPECT_EQ(answer.generation, I);
    EXPECT_TRUE(answer.operationSupported);
    // The device lists three types, but the host reads back just the names it was given.
    EXPECT_EQ(answer.mediaTypes.size(), 1u);
    const auto requests = devices.server().requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].target, "/tolvic-mfp-srv");
    EXPECT_EQ(requests[1].target, "/rezaz-service");
}

TEST(QueryModes, HugeListAndOtherNamesAnswerAsADeviceDoes) {
    SimulatedDevices devices(threeMediaTypes(), {"127.0.4.41"},
                             simulator::parseModeSequence("huge=5000"));
    const auto object = library().create();
    QueryOptions options;
    // The first and last generated names span the whole list, so a reply cut short would lose
    // media-5000. plain belongs to the ordinary list, which leaves two matches out of three names.
    options.mediaNames = {"media-1", "media-5000", "plain"};
    auto answer = queryDevice(*object, ntohl(inet_addr("127.0.4.41")), options);
    EXPECT_EQ(answer.code, KOVRIN_OK);
    EXPECT_EQ(answer.mediaTypes.size(), 2u);

    // Any name but the media list's gets an "ok" without media types,
    // which empties the host's table.
    options.names = {"printer-name"};
    // Runs on the same library object, so an empty result also shows that the two entries of the
    // earlier query do not linger.
    answer = queryDevice(*object, ntohl(inet_addr("127.0.4.41")), options);
    EXPECT_EQ(answer.code, KOVRIN_OK);
    EXPECT_TRUE(answer.mediaTypes.empty());
}

} // namespace
} // namespace kovrin::test::cli
