// The device call against a SOAP server that no one here wrote: a gSOAP
// service on the device's address and port, generated from
// gsoap/device.h. It must dispatch our request and read its argument, and
// its answers, a Fault among them, must come back parsed.

#include "CKovrinelProbe.h"
#include "GsoapDevice.h"

#include "dom/interfaces/HResult.h"
#include "dom/interfaces/INodeList.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>

namespace {

using namespace rezaz_GrendTolvicNet_R1;
using kovrin::front::CKovrinel;
using kovrin::front::CKovrinelProbe;
using Calls = std::vector<std::vector<std::string>>;

constexpr char deviceHost[] = "127.0.2.20";

std::string textAt(const SmartPtr<INode>& node, const char* path) {
    const SmartPtr<INode> found = node->selectSingleNode(DOMString(path), nullptr);
    return found ? found->getText().str() : "(none)";
}

class DeviceInterop : public testing::Test {
protected:
    void SetUp() override { object.setDeviceAddress(inet_addr(deviceHost)); }

    HRESULT getAttributes(const std::string& list, SmartPtr<INode>* result) {
        return CKovrinelProbe::callDevice(object,
                                          "<get_attributes><attribute-names>" + list +
                                              "</attribute-names></get_attributes>",
                                          "get_attributes", "/tolvic-mfp-srv", result);
    }

    kovrin::test::front::GsoapDevice device{deviceHost, 80};
    CKovrinel object;
};

TEST_F(DeviceInterop, ServerReadsTheRequestAndItsAnswerComesBackParsed) {
    SmartPtr<INode> result;
    ASSERT_EQ(getAttributes("<attribute-name>media-type-defined</attribute-name>"
                            "<attribute-name>x</attribute-name>",
                            &result),
              S_OK);
    EXPECT_EQ(device.calls(), (Calls{{"media-type-defined", "x"}}));
    ASSERT_TRUE(result);
    EXPECT_EQ(result->getNodeName(), std::string("SOAP-ENV:Envelope"));
    EXPECT_EQ(textAt(result, "//result-code"), "ok");
    const SmartPtr<INodeList> types =
        result->selectNodes(DOMString("//attribute-values/media-type-defined/media-type"), nullptr);
    ASSERT_EQ(types->getLength(), 2);
    EXPECT_EQ(textAt(types->item(0), "name"), "A4");
    EXPECT_EQ(textAt(types->item(0), "display-name"), "A4 Plain");
    EXPECT_EQ(textAt(types->item(1), "name"), "Letter");
}

TEST_F(DeviceInterop, AnEmptyNameListIsAnEmptyArgument) {
    SmartPtr<INode> result;
    ASSERT_EQ(getAttributes("", &result), S_OK);
    EXPECT_EQ(device.calls(), (Calls{{}}));
    ASSERT_TRUE(result);
    EXPECT_EQ(textAt(result, "//result-code"), "ok");
}

// gSOAP sends a Fault with status 500; the call reads it like any answer.
TEST_F(DeviceInterop, AFaultComesBackParsedWithAnswerZero) {
    SmartPtr<INode> result;
    ASSERT_EQ(getAttributes("<attribute-name>fault</attribute-name>", &result), S_OK);
    EXPECT_EQ(device.calls(), (Calls{{"fault"}}));
    ASSERT_TRUE(result);
    EXPECT_EQ(result->getNodeName(), std::string("SOAP-ENV:Envelope"));
    EXPECT_EQ(textAt(result, "Body/Fault/faultcode"), "SOAP-ENV:Client");
    EXPECT_EQ(textAt(result, "Body/Fault/faultstring"), "unknown attribute: fault");
}

} // namespace
