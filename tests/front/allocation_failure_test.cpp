// Session construction and the device call with the n-th nothrow allocation
// of the test's thread failing, for growing n until one runs without any
// failure: each must end as an empty product, E_FAIL or std::bad_alloc (the
// construction error among them), or as a whole result, never as a crash, a
// leak or a session or request that is only partly made. Sanitizer builds
// take one nothrow allocation per node, so they reach every step; the node
// pool of other builds takes one per slab.

#include "CKovrinelProbe.h"
#include "FailingAllocation.h"
#include "TestServer.h"

#include "dom/CDocument.h"
#include "dom/interfaces/DOMException.h"
#include "dom/interfaces/HResult.h"
#include "dom/interfaces/INamedNodeMap.h"
#include "soap/interfaces/SoapSessionFactory.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>

#include <new>

namespace {

using namespace rezaz_GrendTolvicNet_R1;
using kovrin::test::FailingAllocation;
using kovrin::test::Reply;
using kovrin::test::TestServer;

constexpr long attempts = 5000;

const std::string grownConfiguration =
    "<soapSession><url>http://127.0.2.30/svc</url><httpParam><version>0</version><ssl>"
    "<secure>0</secure><dateInvalid>0</dateInvalid><cnInvalid>0</cnInvalid></ssl><timeout>"
    "<connectTimeout>10000</connectTimeout><sendTimeout>10000</sendTimeout><recvTimeout>10000"
    "</recvTimeout></timeout></httpParam></soapSession>";

TEST(SessionUnderFailingAllocation, IsMadeCompleteOrNotAtAll) {
    SmartPtr<ISmartPtr> holder;
    ASSERT_EQ(CMSoap_TolvicNat_R2::createSoapSessionFactory(holder), S_OK);
    const SmartPtr<IFactoryNode> factory(holder);
    bool unhindered = false;
    for (long n = 0; n < attempts && !unhindered; ++n) {
        const SmartPtr<IElement> configuration =
            CMFPDOM_TolvicNet_R2::CDocument::create()->loadXmlString(
                DOMString("<soapSession><url>http://127.0.2.30/svc</url><httpParam><version>0"
                          "</version></httpParam></soapSession>"),
                false);
        ASSERT_TRUE(configuration);
        SmartPtr<IElement> session;
        {
            const FailingAllocation failing(n);
            try {
                session = factory->createObject(configuration, nullptr);
            } catch (const SessionConstructionError&) {
            }
            unhindered = !failing.happened();
        }
        if (!session) {
            continue;
        }
        // Every attribute, both copies and every default; what a deep copy
        // holds is the object model's business.
        std::string attributes;
        for (const SmartPtr<INode> attr : *session->getAttributes())
            attributes += attr->getNodeName().str() + "=" + attr->getNodeValue().str() + " ";
        EXPECT_EQ(attributes, "host=127.0.2.30 httpVersion=HTTP/1.1 path=/svc port=80 scheme=http ")
            << n;
        ASSERT_TRUE(session->getFirstChild()) << n;
        EXPECT_EQ(session->getFirstChild()->getNodeName(), std::string("soapSession"));
        EXPECT_EQ(session->getFirstChild()->getNextSibling(), session->getLastChild());
        EXPECT_EQ(session->getLastChild()->getNodeName(), std::string("httpParam"));
        EXPECT_EQ(configuration->getXml().str(), grownConfiguration) << n;
    }
    EXPECT_TRUE(unhindered);
}

TEST(DeviceCallUnderFailingAllocation, FailsCleanlyOrSendsTheWholeRequest) {
    TestServer server;
    server.start("127.0.2.30", 80);
    server.always(Reply::canned(200, "<reply/>"));
    kovrin::front::CKovrinel object;
    object.setDeviceAddress(inet_addr("127.0.2.30"));
    const std::string envelope =
        "<SOAP-ENV:Envelope xmlns:SOAP-ENV='http://schemas.xmlsoap.org/soap/envelope/'>"
        "<SOAP-ENV:Body><get_attributes><attribute-names/></get_attributes></SOAP-ENV:Body>"
        "</SOAP-ENV:Envelope>";
    bool unhindered = false;
    for (long n = 0; n < attempts && !unhindered; ++n) {
        SmartPtr<INode> result;
        HRESULT answer = E_FAIL;
        const std::size_t sent = server.requests().size();
        {
            const FailingAllocation failing(n);
            try {
                answer = kovrin::front::CKovrinelProbe::callDevice(
                    object, "<get_attributes><attribute-names/></get_attributes>", "get_attributes",
                    "/tolvic-mfp-srv", &result);
            } catch (const std::bad_alloc&) {
            }
            unhindered = !failing.happened();
        }
        const auto requests = server.requests();
        if (requests.size() > sent) {
            ASSERT_EQ(requests.size(), sent + 1) << n;
            EXPECT_EQ(requests.back().body, envelope) << n;
        }
        if (answer != S_OK) {
            continue;
        }
        // A reply the reader ran out of memory on reads as no reply.
        if (!result) {
            EXPECT_FALSE(unhindered) << n;
            continue;
        }
        EXPECT_EQ(result->getXml(), std::string("<reply/>")) << n;
    }
    EXPECT_TRUE(unhindered);
}

} // namespace
