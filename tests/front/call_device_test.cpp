// The device call: the configuration handed to the session factory, the
// request on the wire for both operations, and the refusals that send
// nothing.

#include "CKovrinelProbe.h"
#include "TestServer.h"

#include "dom/CDocument.h"
#include "dom/CElement.h"
#include "dom/interfaces/HResult.h"
#include "dom/interfaces/IFactoryNode.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using namespace rezaz_GrendTolvicNet_R1;
using kovrin::front::CKovrinel;
using kovrin::front::CKovrinelProbe;
using kovrin::test::Reply;
using kovrin::test::TestServer;

// Drives callDevice through CKovrinelProbe in two ways: with a fake session factory that captures
// the configuration, and with a loopback HTTP server that captures what is sent. The tests on the
// factory stop before any network traffic. The DeviceCall fixture starts the server first and then
// points a fresh object at it, so its tests can demand either no connection at all or one exact
// request per call. The host text here and the bytes below must name the same address.
constexpr char deviceHost[] = "127.0.2.10";
// 127.0.2.10 as the host stores it: network byte order.
constexpr unsigned char deviceBytes[4] = {127, 0, 2, 10};

// Copies the bytes in memory order, so the result is in network byte order on any host: {10, 0, 0,
// 5} reads as 0x0500000A on a little-endian machine.
std::uint32_t addressOf(const unsigned char (&bytes)[4]) {
    std::uint32_t address;
    std::memcpy(&address, bytes, sizeof address);
    return address;
}

const std::string attributesBody = "<get_attributes><attribute-names><attribute-name>X"
                                   "</attribute-name></attribute-names></get_attributes>";

// Its products are plain elements, not sessions; it keeps the XML of each
// configuration it is given.
class RecordingFactory : public CMFPDOM_TolvicNet_R2::CElement, public virtual IFactoryNode {
public:
    // The constructor is private, so a factory is held by a SmartPtr from the start.
    static SmartPtr<RecordingFactory> create() { return adopt(new RecordingFactory); }

    // Records before it returns, so the configuration is kept even though callDevice then fails on
    // the product.
    SmartPtr<IElement> createObject(SmartPtr<INode> configuration, SmartPtr<ISmartPtr>) override {
        configurations.push_back(configuration->getXml().str());
        return CElement::create(DOMString("product"), DOMString());
    }

    // One entry per createObject call, in call order; comparing the whole vector therefore also
    // checks the number of calls.
    std::vector<std::string> configurations;

private:
    RecordingFactory() : CElement(DOMString("RecordingFactory"), DOMString()) {}
};

// The bytes must come out dotted in memory order, followed by the path with nothing between. The
// last two addresses take both ends of the byte range.
TEST(CallDevice, DescribesTheEndpointToTheSessionFactory) {
    struct Case {
        unsigned char address[4];
        const char* path;
        const char* url;
    };
    const Case cases[] = {
        {{10, 0, 0, 5}, "/rezaz-service", "http://10.0.0.5/rezaz-service"},
        {{192, 168, 0, 10}, "/tolvic-mfp-srv", "http://192.168.0.10/tolvic-mfp-srv"},
        {{0, 0, 0, 0}, "/", "http://0.0.0.0/"},
        {{255, 255, 255, 255}, "/x", "http://255.255.255.255/x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        CKovrinel object;
        object.setDeviceAddress(addressOf(c.address));
        const SmartPtr<RecordingFactory> factory = RecordingFactory::create();
        CKovrinelProbe::sessionFactory(object) = factory;
        // The result starts out non-null, so the check below can tell an untouched result from one
        // that a failed call cleared.
        const SmartPtr<IElement> before =
            CMFPDOM_TolvicNet_R2::CDocument::create()->createElement(DOMString("result"));
        SmartPtr<INode> result(before);
        // The product is no session.
        EXPECT_EQ(
            CKovrinelProbe::callDevice(object, attributesBody, "get_attributes", c.path, &result),
            E_FAIL);
        EXPECT_EQ(result, before);
        EXPECT_EQ(factory->configurations,
                  std::vector<std::string>{std::string("<soapSession><url>") + c.url +
                                           "</url><httpParam><version>0</version><connection>"
                                           "<access>1</access></connection></httpParam>"
                                           "</soapSession>"});
    }
}

// The object has an address and the body is well formed, which leaves the null factory as the
// reason to fail.
TEST(CallDevice, FailsWithoutAFactory) {
    CKovrinel object;
    object.setDeviceAddress(addressOf(deviceBytes));
    CKovrinelProbe::sessionFactory(object) = nullptr;
    SmartPtr<INode> result;
    EXPECT_EQ(CKovrinelProbe::callDevice(object, attributesBody, "get_attributes",
                                         "/tolvic-mfp-srv", &result),
              E_FAIL);
}

class DeviceCall : public testing::Test {
protected:
    // The URL handed to the factory carries no port, so the server has to listen on 80, the HTTP
    // default.
    void SetUp() override {
        server.start(deviceHost, 80);
        object.setDeviceAddress(addressOf(deviceBytes));
    }

    // Declared before the object and so destroyed after it: the server outlives its client.
    TestServer server;
    CKovrinel object;
};

// The bodies include an outer element left open, an inner one left open and bare text without an
// element.
TEST_F(DeviceCall, RefusesABodyThatIsNotWellFormedBeforeSending) {
    const char* const bodies[] = {
        "<get_attributes><attribute-names></attribute-names>",
        "<get_attributes><attribute-names></get_attributes>",
        "get_attributes",
        "",
    };
    for (const char* body : bodies) {
        SCOPED_TRACE(body);
        SmartPtr<INode> result;
        EXPECT_EQ(
            CKovrinelProbe::callDevice(object, body, "get_attributes", "/tolvic-mfp-srv", &result),
            E_FAIL);
    }
    // A connection opened and dropped without a request would show up only in this count.
    EXPECT_EQ(server.connections(), 0u);
    EXPECT_TRUE(server.requests().empty());
}

// The last case shows that the body is parsed and written out again, not copied: the empty
// attribute-names pair arrives as one self-closing tag.
TEST_F(DeviceCall, SendsTheRequestInItsEnvelope) {
    const std::string envelopeStart =
        "<SOAP-ENV:Envelope xmlns:SOAP-ENV='http://schemas.xmlsoap.org/soap/envelope/'>"
        "<SOAP-ENV:Body>";
    const std::string envelopeEnd = "</SOAP-ENV:Body></SOAP-ENV:Envelope>";
    struct Case {
        std::string body;
        const char* operation;
        const char* path;
        std::string sent; // inside the Body
    };
    const Case cases[] = {
        {attributesBody, "get_attributes", "/tolvic-mfp-srv", attributesBody},
        {"<get_information><requests><request>A</request><request>B</request></requests>"
         "</get_information>",
         "get_information", "/rezaz-service",
         "<get_information><requests><request>A</request><request>B</request></requests>"
         "</get_information>"},
        {"<get_attributes><attribute-names></attribute-names></get_attributes>", "get_attributes",
         "/tolvic-mfp-srv", "<get_attributes><attribute-names/></get_attributes>"},
    };
    server.always(Reply::canned(200, envelopeStart + "<ok/>" + envelopeEnd));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.operation);
        SmartPtr<INode> result;
        ASSERT_EQ(CKovrinelProbe::callDevice(object, c.body, c.operation, c.path, &result), S_OK);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->getXml(), envelopeStart + "<ok/>" + envelopeEnd);

        const auto requests = server.requests();
        ASSERT_FALSE(requests.empty());
        // The server keeps the requests of earlier cases too, so the current one is the last.
        const auto& request = requests.back();
        EXPECT_EQ(request.raw.substr(0, request.raw.find("\r\n")),
                  std::string("POST ") + c.path + " HTTP/1.1");
        const std::string body = envelopeStart + c.sent + envelopeEnd;
        EXPECT_EQ(request.body, body);
        // Guards the end() - 3 below.
        ASSERT_GE(request.headers.size(), 3u);
        // Compares just the last three headers, in this order; whatever comes before them is left
        // open. Content-Length covers the envelope as well as the body inside it, and the
        // SOAPAction value includes its double quotes.
        EXPECT_EQ(kovrin::test::Headers(request.headers.end() - 3, request.headers.end()),
                  (kovrin::test::Headers{
                      {"Content-Length", std::to_string(body.size())},
                      {"SOAPAction", std::string("\"urn:schemas-tolvic-jp:service:mfp-1-1#") +
                                         c.operation + "\""},
                      {"Content-Type", "text/xml; charset=utf-8"}}));
    }
    // Three cases, three requests: no call repeats itself or sends anything extra.
    EXPECT_EQ(server.requests().size(), 3u);
}

} // namespace
