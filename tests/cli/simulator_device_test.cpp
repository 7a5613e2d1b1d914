// The simulated device's own checks: what it answers a request no device
// of either generation takes, and its media list from a JSON file.

#include "DeviceReplies.h"
#include "SimulatedDevices.h"
#include "TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <fstream>

namespace kovrin::test::cli {
namespace {

using simulator::Generation;

// Builds a request by hand, so no connection is needed to question the device. The action is put
// between quotes, as it is in the HTTP header. The local address and port stand for the end of the
// connection that the device would own.
RecordedRequest request(std::string target, std::string soapAction, std::string body = {}) {
    RecordedRequest r;
    r.method = "POST";
    r.target = std::move(target);
    r.headers = {{"SOAPAction", "\"" + soapAction + "\""}};
    r.body = std::move(body);
    r.local = {"127.0.4.60", 80};
    return r;
}

// Answers the text before the first line break of the head. Without a break, find answers npos and
// the whole head is returned.
std::string statusLine(const Reply& reply) {
    return reply.head().substr(0, reply.head().find("\r\n"));
}

// The path and the action must belong to the same generation. A known path with the other
// generation's action, or with an unknown one, is a 500, while an unknown path is a 404 even when
// its action is valid.
TEST(SimulatedDevice, AnswersOnlyTheRequestsADeviceTakes) {
    simulator::Device device(threeMediaTypes(), {simulator::ModeStep{}}, nullptr);
    const std::string attributes = simulator::serviceOf(Generation::attributes).soapAction;
    const std::string information = simulator::serviceOf(Generation::information).soapAction;
    struct Case {
        RecordedRequest request;
        const char* status;
    } cases[] = {
        {request("/tolvic-mfp-srv", attributes), "HTTP/1.1 200 OK"},
        {request("/rezaz-service", information), "HTTP/1.1 200 OK"},
        {request("/tolvic-mfp-srv", information), "HTTP/1.1 500 Internal Server Error"},
        {request("/rezaz-service", "urn:other#get_information"),
         "HTTP/1.1 500 Internal Server Error"},
        {request("/", attributes), "HTTP/1.1 404 Not Found"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(statusLine(device.answer(c.request)), c.status) << c.request.target;
}

TEST(SimulatedDevice, ReadsTheNamesAskedForWithTheirReferencesDecoded) {
    const std::string body = "<get_information><requests><request>mediaTypeList</request>"
                             "<request>a&amp;b&lt;c&gt;</request></requests></get_information>";
    // The references are decoded once, so a&amp;b&lt;c&gt; is read as a&b<c>, and the names keep
    // the order of the request.
    EXPECT_EQ(simulator::askedNames(Generation::information, body),
              (std::vector<std::string>{"mediaTypeList", "a&b<c>"}));
    // A name the device does not know is answered with an empty value, and its special characters
    // are encoded again. The media types are passed in but were not among the names asked for, so
    // no trace of them may appear in the reply.
    const std::string reply =
        simulator::responseEnvelope(Generation::information, "ok", {"a&b<c>"}, threeMediaTypes());
    EXPECT_NE(reply.find("<request>a&amp;b&lt;c&gt;</request><value></value>"), std::string::npos);
    EXPECT_EQ(reply.find("mediaType"), std::string::npos);
}

TEST(SimulatedDevice, MediaListFromJson) {
    const kovrin::test::TemporaryDirectory directory;
    const std::string good = directory.path() + "/media-good.json";
    std::ofstream(good) << R"([{"name": "A4 plain", "displayName": "\u666e\u901a\u7d19"},
                               {"name": "no display name"}])";
    const auto list = simulator::loadMediaList(good);
    // The size is asserted first because the checks below index both entries.
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].name, "A4 plain");
    EXPECT_EQ(list[0].displayName, "\xE6\x99\xAE\xE9\x80\x9A\xE7\xB4\x99");
    EXPECT_EQ(list[1].displayName, "");

    for (const char* text : {R"([{"displayName": "no name"}])", R"({"name": "not a list"})",
                             R"([{"name": "cut off")"}) {
        // The same path is reused; opening the stream empties the file, so nothing of the text
        // before it remains. The three texts are an entry without a name, an object in place of a
        // list, and JSON that ends too early.
        const std::string bad = directory.path() + "/media-bad.json";
        std::ofstream(bad) << text;
        EXPECT_THROW(simulator::loadMediaList(bad), std::runtime_error) << text;
    }
}

} // namespace
} // namespace kovrin::test::cli
