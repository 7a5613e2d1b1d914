// SOAP sessions from their factory: construction from a soapSession
// element, the request on the wire and the handling of replies, against
// the recording loopback server.

#include "SoapTestSupport.h"
#include "TestServer.h"

#include "dom/interfaces/DOMException.h"
#include "dom/interfaces/INamedNodeMap.h"

#include <chrono>
#include <cstring>

namespace {

using namespace kovrin::test::soap;
using kovrin::test::Endpoint;
using kovrin::test::Reply;
using kovrin::test::TestServer;

constexpr char host[] = "127.0.2.1";
// The longest a test waits for the server to notice a close; a passing run goes on as soon as it
// does.
constexpr auto patience = std::chrono::seconds(5);

const std::string soapEnvelopeReply =
    "<?xml version='1.0'?><SOAP-ENV:Envelope "
    "xmlns:SOAP-ENV='http://schemas.xmlsoap.org/soap/envelope/'><SOAP-ENV:Body>"
    "<get_attributesResponse><result-code>ok</result-code></get_attributesResponse>"
    "</SOAP-ENV:Body></SOAP-ENV:Envelope>";

// Each call gets a factory of its own and passes no second argument to createObject. The parsed
// configuration is a temporary, so the session has to live on without the caller's tree.
SmartPtr<ISoapSession> newSession(const std::string& configuration) {
    return SmartPtr<ISoapSession>(soapFactory()->createObject(parse(configuration), nullptr));
}

std::string url(const Endpoint& at, const std::string& path) {
    return "http://" + at.address + ":" + std::to_string(at.port) + path;
}

// The session's attributes as name=value in map order, joined by blanks.
std::string attributesOf(const SmartPtr<ISoapSession>& session) {
    std::string text;
    for (const SmartPtr<INode> attr : *session->getAttributes())
        text += (text.empty() ? "" : " ") + attr->getNodeName().str() + "=" +
                attr->getNodeValue().str();
    return text;
}

// Checks the factory's own name and attribute, and that its products are independent: two calls
// with the same configuration give two different elements.
TEST(SoapSessionFactory, IsTheSoapFactoryElement) {
    const SmartPtr<IFactoryNode> factory = soapFactory();
    EXPECT_EQ(factory->getNodeName(), std::string("CMSoapFactory"));
    EXPECT_EQ(factory->getAttribute(DOMString("name")), std::string("soap"));
    const SmartPtr<IElement> configuration = parse(sessionConfiguration("http://127.0.2.20/"));
    const SmartPtr<IElement> first = factory->createObject(configuration, configuration);
    const SmartPtr<IElement> second = factory->createObject(configuration, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->getNodeName(), std::string("CMSOAP2"));
    // The test's holder is the only reference to the new session. The configuration is back at one
    // as well, although it was used twice and once also passed as second argument, so neither
    // session holds on to it.
    EXPECT_EQ(first->getRefCount(), 1);
    EXPECT_EQ(configuration->getRefCount(), 1);
    // A session is a root of its own: it is placed neither under the element passed as second
    // argument nor under the factory.
    EXPECT_EQ(first->getParentNode(), nullptr);
    EXPECT_FALSE(factory->hasChildNodes());
}

// A session shows its state as a DOM element: the parts of the URL as attributes, then exactly two
// children, a copy of the configuration and the completed HTTP parameters.
TEST(SoapSessionConstruction, KeepsTheEndpointAndTheCompletedParameters) {
    // The groups added for a plain HTTP URL when the caller gives neither; for https the secure
    // switch is 1 instead.
    const std::string plainDefaults =
        "<ssl><secure>0</secure><dateInvalid>0</dateInvalid><cnInvalid>0</cnInvalid></ssl>"
        "<timeout><connectTimeout>10000</connectTimeout><sendTimeout>10000</sendTimeout>"
        "<recvTimeout>10000</recvTimeout></timeout>";
    // Both groups are present but lack most of their members. Completion works by whole groups, so
    // nothing is expected to be added.
    const std::string ownGroups =
        "<httpParam><version>0</version><timeout><recvTimeout>5</recvTimeout></timeout>"
        "<ssl><secure>0</secure></ssl></httpParam>";
    struct Case {
        std::string configuration;
        std::string attributes;
        std::string parameters;
    };
    const Case cases[] = {
        {sessionConfiguration("http://127.0.2.20/tolvic-mfp-srv"),
         "host=127.0.2.20 httpVersion=HTTP/1.1 path=/tolvic-mfp-srv port=80 scheme=http",
         "<httpParam><version>0</version><connection><access>1</access></connection>" +
             plainDefaults + "</httpParam>"},
        {"<soapSession><url>https://127.0.2.20</url></soapSession>",
         "host=127.0.2.20 httpVersion=HTTP/1.1 path= port=443 scheme=https",
         "<httpParam><version>0</version><ssl><secure>1</secure><dateInvalid>0</dateInvalid>"
         "<cnInvalid>0</cnInvalid></ssl><timeout><connectTimeout>10000</connectTimeout>"
         "<sendTimeout>10000</sendTimeout><recvTimeout>10000</recvTimeout></timeout>"
         "</httpParam>"},
        {sessionConfiguration("https://u:p@localhost:8080/a/b?x=1&amp;y=2#top"),
         "host=localhost httpVersion=HTTP/1.1 path=/a/b port=8080 scheme=https",
         "<httpParam><version>0</version><connection><access>1</access></connection>"
         "<ssl><secure>1</secure><dateInvalid>0</dateInvalid><cnInvalid>0</cnInvalid></ssl>"
         "<timeout><connectTimeout>10000</connectTimeout><sendTimeout>10000</sendTimeout>"
         "<recvTimeout>10000</recvTimeout></timeout></httpParam>"},
        // groups the caller gave stay as they are, however incomplete
        {sessionConfiguration("http://127.0.2.20:0/", ownGroups),
         "host=127.0.2.20 httpVersion=HTTP/1.1 path=/ port=80 scheme=http", ownGroups},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.configuration);
        const SmartPtr<ISoapSession> session = newSession(c.configuration);
        ASSERT_TRUE(session);
        EXPECT_EQ(attributesOf(session), c.attributes);
        const SmartPtr<INode> copy = session->getFirstChild();
        ASSERT_TRUE(copy);
        // The copy shows the configuration as it was given, without the added groups, so it has to
        // be taken before the defaults are filled in.
        EXPECT_EQ(copy->getXml(), c.configuration);
        ASSERT_TRUE(copy->getNextSibling());
        EXPECT_EQ(copy->getNextSibling()->getXml(), c.parameters);
        EXPECT_FALSE(copy->getNextSibling()->getNextSibling());
    }
}

// The defaults are written into the caller's own httpParam. A second session made from the same
// tree finds the groups there and must not add them again.
TEST(SoapSessionConstruction, DefaultsGrowTheCallersParametersOnce) {
    const SmartPtr<IFactoryNode> factory = soapFactory();
    const SmartPtr<IElement> configuration =
        parse(sessionConfiguration("http://127.0.2.20/tolvic-mfp-srv"));
    const SmartPtr<IElement> first = factory->createObject(configuration, nullptr);
    const std::string grown = configuration->getXml().str();
    EXPECT_NE(grown, sessionConfiguration("http://127.0.2.20/tolvic-mfp-srv"));
    // Equal positions mean that version still comes first inside httpParam: the new groups go
    // behind what the caller wrote.
    EXPECT_EQ(grown.find("<httpParam>"), grown.find("<httpParam><version>0</version>"));
    EXPECT_NE(grown.find("<ssl><secure>0</secure>"), std::string::npos);

    const SmartPtr<IElement> second = factory->createObject(configuration, nullptr);
    EXPECT_EQ(configuration->getXml(), grown);
    // The second session copies the tree after it has grown, so its first child already holds the
    // defaults, and both sessions end up with the same parameters.
    EXPECT_EQ(second->getFirstChild()->getXml(), grown);
    EXPECT_EQ(second->getLastChild()->getXml(), first->getLastChild()->getXml());

    // Without an httpParam the defaults go into an element of the session's
    // own; the caller's tree stays as it was.
    const std::string bare = "<soapSession><url>http://127.0.2.20/</url></soapSession>";
    const SmartPtr<IElement> noParameters = parse(bare);
    // The session is dropped at once; only the effect on the caller's tree is of interest.
    factory->createObject(noParameters, nullptr);
    EXPECT_EQ(noParameters->getXml(), bare);
}

TEST(SoapSessionConstruction, EveryFailureIsTheOneConstructionError) {
    const char* const cases[] = {
        "<soapSession/>",
        "<soapSession><url/></soapSession>",
        "<soapSession><url>HTTP://127.0.2.20/</url></soapSession>",
        "<soapSession><url>ftp://127.0.2.20/</url></soapSession>",
        "<soapSession><url>http://127.0.2.20:65616/</url></soapSession>",
        "<soapSession><url>127.0.2.20/tolvic-mfp-srv</url></soapSession>",
        // the HTTP session's own refusals
        "<soapSession><url>http://127.0.2.20/</url><httpParam/></soapSession>",
        "<soapSession><url>http://127.0.2.20/</url><httpParam><version>1</version>"
        "</httpParam></soapSession>",
        "<soapSession><url>http://127.0.2.20/</url><httpParam><version>0</version>"
        "<connection><access>3</access></connection></httpParam></soapSession>",
    };
    const SmartPtr<IFactoryNode> factory = soapFactory();
    const auto construct = [&](const SmartPtr<INode>& configuration) {
        try {
            factory->createObject(configuration, nullptr);
        } catch (const SessionConstructionError& e) {
            const std::bad_alloc& asAllocation = e;
            const IDOMException& asDom = e;
            return std::strcmp(asAllocation.what(), "bad allocation") == 0 &&
                   asDom.getCode() == E_SESSION_CONSTRUCTION;
        }
        return false;
    };
    EXPECT_TRUE(construct(nullptr));
    // A document holding a whole configuration cannot be copied in as a child.
    const SmartPtr<IElement> complete = parse(sessionConfiguration("http://127.0.2.20/"));
    EXPECT_TRUE(construct(SmartPtr<INode>(complete->getOwnerDocument())));
    for (const char* configuration : cases) {
        SCOPED_TRACE(configuration);
        EXPECT_TRUE(construct(parse(configuration)));
    }
}

// Each test gets its own server, started before the body runs, and opens a session when it needs
// one, since most tests first set the reply or the path.
class SoapCall : public testing::Test {
protected:
    void SetUp() override { at = server.start(host); }

    // A session for path on the server, in holder session.
    void open(const std::string& path = "/svc", const std::string& httpParam = directHttpParam) {
        session = newSession(sessionConfiguration(url(at, path), httpParam));
        ASSERT_TRUE(session);
    }

    // Members are destroyed in reverse order, so the session goes, and closes its connection,
    // while the server still exists.
    TestServer server;
    Endpoint at;
    SmartPtr<ISoapSession> session;
};

// Fixes the exact request on the wire: method, path, version, body and the headers that the SOAP
// layer adds.
TEST_F(SoapCall, PostsTheEnvelopeWithItsThreeHeaderLines) {
    server.always(Reply::canned(200, soapEnvelopeReply));
    open("/tolvic-mfp-srv");
    // The writer sends each byte of a UTF-8 character as a reference of
    // its own: 22 bytes on the wire.
    SmartPtr<INode> result;
    ASSERT_EQ(session->call(DOMString("urn:x#op"), parse("<e>caf\xc3\xa9</e>"), &result), S_OK);
    // The length is 3 for the opening tag, 3 for "caf", twice 6 for the references and 4 for the
    // closing tag: 22, the Content-Length expected below.
    const std::string sent = "<e>caf&#xc3;&#xa9;</e>";

    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    const auto& request = requests[0];
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.target, "/tolvic-mfp-srv");
    EXPECT_EQ(request.version, "HTTP/1.1");
    EXPECT_EQ(request.body, sent);
    // Stops the test before the iterator arithmetic below could run past the beginning.
    ASSERT_GE(request.headers.size(), 3u);
    // Only the last three lines are compared, in order; whatever the HTTP layer sends ahead of
    // them is left open.
    const kovrin::test::Headers ours(request.headers.end() - 3, request.headers.end());
    EXPECT_EQ(ours, (kovrin::test::Headers{{"Content-Length", "22"},
                                           {"SOAPAction", "\"urn:x#op\""},
                                           {"Content-Type", "text/xml; charset=utf-8"}}));
    // The raw text is searched as well, to fix the spelling, the single blank and the quotes as
    // they are sent.
    EXPECT_NE(request.raw.find("\r\nSOAPAction: \"urn:x#op\"\r\n"), std::string::npos);
}

// The HTTP status plays no part: an XML body gives its element even with 404 or 500, and a body
// that yields no element gives an empty result. The call answers S_OK in each case.
TEST_F(SoapCall, ParsesWhateverBodyComesBack) {
    struct Case {
        const char* what;
        Reply reply;
        const char* element; // nullptr: an empty result
    };
    // The HTML page fails as XML because its br element is never closed, so it counts as a reply
    // without an element.
    const Case cases[] = {
        {"SOAP answer", Reply::canned(200, soapEnvelopeReply), "SOAP-ENV:Envelope"},
        {"fault with status 500",
         Reply::canned(500, "<SOAP-ENV:Envelope xmlns:SOAP-ENV='http://schemas.xmlsoap.org/soap/"
                            "envelope/'><SOAP-ENV:Body><SOAP-ENV:Fault><faultcode>SOAP-ENV:Client"
                            "</faultcode></SOAP-ENV:Fault></SOAP-ENV:Body></SOAP-ENV:Envelope>"),
         "SOAP-ENV:Envelope"},
        {"other XML with status 404", Reply::canned(404, "<error>gone</error>"), "error"},
        {"HTML error page",
         Reply::canned(500,
                       "<html><head><title>Error</title></head><body>Internal error<br>"
                       "</body></html>",
                       {{"Content-Type", "text/html"}}),
         nullptr},
        {"empty body", Reply::canned(200), nullptr},
        {"not XML", Reply::canned(200, "result-code=ok"), nullptr},
        {"no element", Reply::canned(200, "<?xml version='1.0'?><!-- nothing -->"), nullptr},
    };
    // All replies are queued first; the loop below makes one call per case in the same order, so
    // each call meets its own reply.
    for (const Case& c : cases)
        server.enqueue(c.reply);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new session per case, so that nothing left from the previous reply can affect this
        // one.
        open();
        const SmartPtr<IElement> envelope = parse("<request/>");
        // The holder's earlier element is released.
        const SmartPtr<IElement> before = parse("<placeholder/>");
        SmartPtr<INode> result(before);
        ASSERT_EQ(session->call(DOMString("urn:x#op"), envelope, &result), S_OK);
        // While result shared the placeholder the count was 2. Back at 1, it shows that the call
        // let go of the old element, also when nothing took its place.
        EXPECT_EQ(before->getRefCount(), 1);
        if (!c.element) {
            EXPECT_FALSE(result);
            continue;
        }
        ASSERT_TRUE(result);
        EXPECT_EQ(result->getNodeName(), std::string(c.element));
    }
}

// A null envelope is refused before anything reaches the network, and the result holder keeps its
// element.
TEST_F(SoapCall, AnEmptyEnvelopeSendsNothing) {
    open();
    const SmartPtr<IElement> before = parse("<placeholder/>");
    SmartPtr<INode> result(before);
    EXPECT_EQ(session->call(DOMString("urn:x#op"), nullptr, &result), SOAP_E_EMPTY_ENVELOPE);
    EXPECT_EQ(result, before);
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(SoapCall, PassesTheHttpLayersFailuresOn) {
    // Starting and stopping a second server yields an endpoint where nobody listens any more. Its
    // different address keeps it clear of the fixture's server.
    TestServer closed;
    const Endpoint nobody = closed.start("127.0.2.2");
    closed.stop();
    session = newSession(sessionConfiguration(url(nobody, "/svc")));
    const SmartPtr<IElement> before = parse("<placeholder/>");
    SmartPtr<INode> result(before);
    const HRESULT answer = session->call(DOMString("urn:x#op"), parse("<request/>"), &result);
    // Failures are negative HRESULT values, and the HTTP layer's code has to come through
    // unchanged.
    EXPECT_LT(answer, 0);
    EXPECT_EQ(answer, hresult(0x80002EFDu)); // cannot connect
    // On failure the holder is left alone, unlike a successful call without an element, which
    // empties it.
    EXPECT_EQ(result, before);
}

TEST_F(SoapCall, AnHttpSessionThatDidNothingIsNoFailure) {
    // An unusable TLS switch makes the HTTP session answer 1 for the
    // request and everything after it.
    open("/svc", "<httpParam><version>0</version><ssl><secure>x</secure></ssl></httpParam>");
    SmartPtr<INode> result(parse("<placeholder/>"));
    // The HTTP layer's 1 is not negative, so it does not count as a failure: the call reports
    // S_OK, yet the result is emptied and the server saw no request.
    EXPECT_EQ(session->call(DOMString("urn:x#op"), parse("<request/>"), &result), S_OK);
    EXPECT_FALSE(result);
    EXPECT_TRUE(server.requests().empty());
}

// The connection is tied to the life of the session, not to a single call.
TEST_F(SoapCall, DestructionClosesTheRequestAndTheConnection) {
    server.always(Reply::canned(200, soapEnvelopeReply));
    open();
    SmartPtr<INode> result;
    ASSERT_EQ(session->call(DOMString("urn:x#op"), parse("<request/>"), &result), S_OK);
    EXPECT_TRUE(result);
    // The reply has been read in full, yet the client still holds the connection open.
    EXPECT_EQ(server.clientCloses(), 0u);
    // Drops the last reference, which destroys the session.
    session = nullptr;
    // The server notices the close on its own time, so the test waits for the count and does not
    // read it at once.
    EXPECT_TRUE(server.waitForClientCloses(1, patience));
    // The reply's tree outlives the session.
    EXPECT_EQ(result->getNodeName(), std::string("SOAP-ENV:Envelope"));
}

} // namespace
