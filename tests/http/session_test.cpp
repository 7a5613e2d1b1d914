// The HTTP session and its factory: construction from httpParam, the
// answers of the state machine, and plain exchanges with a recording
// server on loopback.

#include "HttpTestSupport.h"

#include "dom/interfaces/DOMException.h"
#include "dom/interfaces/INamedNodeMap.h"

#include <gtest/gtest.h>

namespace {

using namespace httptest;

// Builds sessions through the factory and checks three stages: which settings construct one, what
// each call answers depending on the objects already open, and what goes over the wire. A
// connection must exist before a request can be opened, and a request before it can be sent. The
// state tests connect to a port without a listener, since connecting and opening touch no network.
// The exchange tests use a recording server and compare its raw requests and the replies.
constexpr char host[] = "127.0.1.1";

TEST(HttpSessionFactory, IsAnElementThatMakesDistinctSessions) {
    const SmartPtr<IhttpSessionFactory> factory = newFactory();
    EXPECT_EQ(factory->getNodeName(), std::string("HttpSessionFactory"));
    EXPECT_EQ(factory->getAttributes()->getLength(), 0);
    const SmartPtr<IElement> configuration = httpParam({});
    const SmartPtr<IElement> first = factory->createObject(configuration, configuration);
    const SmartPtr<IElement> second = factory->createObject(configuration, nullptr);
    EXPECT_NE(first, second);
    EXPECT_TRUE(SmartPtr<IhttpSession>(first));
    EXPECT_EQ(first->getNodeName(), std::string("HttpSession"));
    // One reference, held by first: neither the factory nor the temporary pointer of the
    // conversion above keeps the session alive.
    EXPECT_EQ(first->getRefCount(), 1);
    // Two sessions were made from this element and none of them holds a reference to it.
    EXPECT_EQ(configuration->getRefCount(), 1);
}

// Construction checks the version and the access settings. The version must be present and "1" is
// refused. Access "2" needs a proxy name and "3" is refused, while an empty or absent access is
// accepted. A bad ssl switch does not fail here but later, in openRequest.
TEST(HttpSessionConstruction, AcceptsOnlyUsableSettings) {
    struct Case {
        Settings settings;
        bool withVersion;
        bool constructs;
    };
    // The second column decides whether httpParam adds version "0"; a "version" among the settings
    // comes later and replaces it, as in the third case.
    const Case cases[] = {
        {{}, true, true},
        {{}, false, false},
        {{{"version", "1"}}, true, false},
        {{{"connection/access", ""}}, true, true},
        {{{"connection/access", "0"}}, true, true},
        {{{"connection/access", "1"}, {"connection/proxyName", ""}}, true, true},
        {{{"connection/access", "2"}, {"connection/proxyName", "127.0.1.9:3128"}}, true, true},
        {{{"connection/access", "2"},
          {"connection/proxyName", "127.0.1.9:3128"},
          {"connection/proxyBypass", "local"}},
         true,
         true},
        {{{"connection/access", "2"}}, true, false},
        {{{"connection/access", "3"}}, true, false},
    };
    const SmartPtr<IhttpSessionFactory> factory = newFactory();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings.empty() ? "no settings" : c.settings.back().second);
        bool threw = false;
        try {
            EXPECT_TRUE(factory->createObject(httpParam(c.settings, c.withVersion), nullptr));
        } catch (const SessionConstructionError& e) {
            threw = true;
            EXPECT_EQ(e.getCode(), E_SESSION_CONSTRUCTION);
            // The error also derives from std::bad_alloc, so handlers for that type catch it; the
            // cast checks the text they would see.
            EXPECT_STREQ(static_cast<const std::bad_alloc&>(e).what(), "bad allocation");
        }
        EXPECT_EQ(threw, !c.constructs);
    }
    // A null configuration is reported by the same exception as unusable settings.
    EXPECT_THROW(factory->createObject(nullptr, nullptr), SessionConstructionError);
}

TEST(HttpSessionStates, AnswerOneWhenTheObjectNeededIsMissing) {
    const SmartPtr<IhttpSession> session = newSession();
    // Text put in beforehand shows that a refused readResponse leaves the caller's string alone.
    DOMString reply("kept");
    EXPECT_EQ(session->openRequest(DOMString("POST"), DOMString("/"), DOMString("HTTP/1.1")),
              S_FALSE);
    EXPECT_EQ(session->sendRequest(DOMString(), DOMString()), S_FALSE);
    EXPECT_EQ(session->readResponse(reply), S_FALSE);
    EXPECT_EQ(reply, std::string("kept"));
    // The closing calls answer S_OK with nothing open and may be repeated, so cleanup code needs
    // no record of the state.
    EXPECT_EQ(session->closeRequest(), S_OK);
    EXPECT_EQ(session->endRequest(), S_OK);
    EXPECT_EQ(session->closeConnection(), S_OK);
    EXPECT_EQ(session->closeConnection(), S_OK);

    // Making the connection touches no network: nothing listens there.
    EXPECT_EQ(session->connect(DOMString(host), 9), S_OK);
    EXPECT_EQ(session->openRequest(DOMString("POST"), DOMString("/"), DOMString("HTTP/1.1")), S_OK);
    EXPECT_EQ(session->closeRequest(), S_OK);
    EXPECT_EQ(session->sendRequest(DOMString(), DOMString()), S_FALSE);
    EXPECT_EQ(session->closeConnection(), S_OK);
    // Closing the connection returns the session to its starting state: connect has to come first
    // again.
    EXPECT_EQ(session->openRequest(DOMString("POST"), DOMString("/"), DOMString("HTTP/1.1")),
              S_FALSE);
}

TEST(HttpSessionStates, OpenRequestAnswersOneForUnusableVerbsVersionsAndSwitches) {
    struct Case {
        Settings settings;
        const char* verb;
        const char* version;
        HRESULT expected;
    };
    // Verbs are compared with case, so "post" is refused. A switch takes "0" or "1"; "x" and "2"
    // are refused, and that shows in openRequest since the session was constructed without
    // complaint.
    const Case cases[] = {
        {{}, "POST", "HTTP/1.1", S_OK},
        {{}, "GET", "HTTP/1.0", S_OK},
        {{}, "post", "HTTP/1.1", S_FALSE},
        {{}, "PUT", "HTTP/1.1", S_FALSE},
        {{}, "POST", "HTTP/2", S_FALSE},
        {{}, "POST", "", S_FALSE},
        {{{"ssl/secure", "x"}}, "POST", "HTTP/1.1", S_FALSE},
        // The certificate switches are read for TLS only.
        {{{"ssl/secure", "0"}, {"ssl/cnInvalid", "x"}}, "POST", "HTTP/1.1", S_OK},
        {{{"ssl/secure", "1"}, {"ssl/cnInvalid", "x"}}, "POST", "HTTP/1.1", S_FALSE},
        {{{"ssl/secure", "1"}, {"ssl/dateInvalid", "2"}}, "POST", "HTTP/1.1", S_FALSE},
        {{{"ssl/secure", "1"}, {"ssl/dateInvalid", "1"}, {"ssl/cnInvalid", "0"}},
         "POST",
         "HTTP/1.1",
         S_OK},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.verb) + " " + c.version);
        const SmartPtr<IhttpSession> session = newSession(c.settings);
        // Each case has a fresh session with a connection, so an S_FALSE below comes from the
        // arguments or switches and not from a missing connection.
        ASSERT_EQ(session->connect(DOMString(host), 9), S_OK);
        EXPECT_EQ(session->openRequest(DOMString(c.verb), DOMString("/"), DOMString(c.version)),
                  c.expected);
    }
}

TEST(HttpSessionStates, KeepsItsOwnCopyOfTheSettings) {
    const SmartPtr<IElement> configuration = httpParam({{"ssl/secure", "0"}});
    const SmartPtr<IhttpSession> session(newFactory()->createObject(configuration, nullptr));
    // If the session still read the caller's element, this "x" would make openRequest answer
    // S_FALSE, as in the switch cases above.
    configuration->selectSingleNode(DOMString("ssl/secure"), nullptr)->setText(DOMString("x"));
    ASSERT_EQ(session->connect(DOMString(host), 9), S_OK);
    EXPECT_EQ(session->openRequest(DOMString("POST"), DOMString("/"), DOMString("HTTP/1.1")), S_OK);
}

class HttpExchange : public ServerTest {
protected:
    HttpExchange() : ServerTest(host) {}
};

TEST_F(HttpExchange, SendsExactlyTheRequestAsked) {
    struct Case {
        Request request;
        std::string wire; // after the Host line
    };
    // Nine bytes but eight characters: the accented letter takes two bytes in UTF-8.
    // Content-Length therefore has to count bytes.
    const std::string body = "<a>\xC3\xA9</a>";
    // The session's three fixed lines come first, then the caller's headers, then a Content-Length
    // unless the caller gave one, even for an empty body. Header text is normalised: a missing
    // final line end is added, a bare \n becomes \r\n, and a surplus blank line is dropped so that
    // it cannot end the head early. The path goes out as written, with "/a/../b" unresolved.
    const Case cases[] = {
        {{"POST", "/tolvic-mfp-srv", "SOAPAction: \"urn:x#get\"\r\nContent-Type: text/xml\r\n",
          body},
         "User-Agent: http session\r\nConnection: Keep-Alive\r\nCache-Control: no-cache\r\n"
         "SOAPAction: \"urn:x#get\"\r\nContent-Type: text/xml\r\nContent-Length: 9\r\n\r\n" +
             body},
        // The caller's Content-Length is the only one, as given.
        {{"POST", "/p?q=1", "Content-Length: 9", body},
         "User-Agent: http session\r\nConnection: Keep-Alive\r\nCache-Control: no-cache\r\n"
         "Content-Length: 9\r\n\r\n" +
             body},
        // A line with an empty value is sent, not dropped.
        {{"POST", "/", "X-Empty:\n\r\n", ""},
         "User-Agent: http session\r\nConnection: Keep-Alive\r\nCache-Control: no-cache\r\n"
         "X-Empty:\r\nContent-Length: 0\r\n\r\n"},
        {{"GET", "/a/../b", "", "", "HTTP/1.0"},
         "User-Agent: http session\r\nConnection: Keep-Alive\r\nCache-Control: no-cache\r\n"
         "Content-Length: 0\r\n\r\n"},
    };
    for (const Case& c : cases) {
        const Exchange result = runExchange({{"connection/access", "1"}}, endpoint_, c.request);
        EXPECT_EQ(result.read, S_OK);
    }
    const std::vector<kovrin::test::RecordedRequest> requests = server_.requests();
    // Stops before the loop indexes cases with a different count; it also shows that each exchange
    // sent exactly one request.
    ASSERT_EQ(requests.size(), std::size(cases));
    for (std::size_t i = 0; i < requests.size(); ++i) {
        const Request& request = cases[i].request;
        // The expected text is put together here because the Host line carries the port the server
        // was bound to.
        EXPECT_EQ(requests[i].raw, request.verb + " " + request.path + " " + request.version +
                                       "\r\nHost: " + host + ":" + std::to_string(endpoint_.port) +
                                       "\r\n" + cases[i].wire);
    }
}

// Replies are used in the order queued, so they must stay in step with the expected array. A 500
// is no failure for the session: send and read both answer S_OK and the caller gets the body.
TEST_F(HttpExchange, ReadsTheWholeBodyOfAnyStatus) {
    const std::string page(2500, 'p');
    server_.enqueue(Reply::canned(200, page));
    server_.enqueue(Reply::canned(500, "<fault/>"));
    // Redirects are not followed: the body of a 3xx is the reply.
    server_.enqueue(Reply::canned(302, "moved", {{"Location", "/elsewhere"}}));
    // The chunk sizes and line ends are framing and are removed: chunks of 3 and 2 bytes give
    // "abcde".
    server_.enqueue(Reply::raw("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n"
                               "3\r\nabc\r\n2\r\nde\r\n0\r\n\r\n"));
    // An interim 1xx head is not the reply's.
    server_.enqueue(Reply::raw("HTTP/1.1 100 Continue\r\n\r\n"
                               "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nfinal"));
    const std::string expected[] = {page, "<fault/>", "moved", "abcde", "final"};
    for (const std::string& body : expected) {
        const Exchange result = runExchange({{"connection/access", "1"}}, endpoint_);
        EXPECT_EQ(result.send, S_OK);
        EXPECT_EQ(result.read, S_OK);
        EXPECT_EQ(result.reply, body);
    }
    // Five requests for five exchanges: following the 302 would have added a sixth.
    EXPECT_EQ(server_.requests().size(), std::size(expected));
}

// The body is added behind what the string already holds, so a caller reusing one string for
// several replies has to empty it first. The steps are called singly because runExchange reads
// into a string of its own.
TEST_F(HttpExchange, ReadResponseAppendsToTheReply) {
    server_.always(Reply::canned(200, "tail"));
    const SmartPtr<IhttpSession> session = newSession();
    ASSERT_EQ(session->connect(DOMString(host), endpoint_.port), S_OK);
    ASSERT_EQ(session->openRequest(DOMString("POST"), DOMString("/"), DOMString("HTTP/1.1")), S_OK);
    ASSERT_EQ(session->sendRequest(DOMString(), DOMString("x")), S_OK);
    DOMString reply("head-");
    EXPECT_EQ(session->readResponse(reply), S_OK);
    EXPECT_EQ(reply, std::string("head-tail"));
}

} // namespace
