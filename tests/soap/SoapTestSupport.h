#pragma once
// Small helpers shared by the SOAP layer tests.

#include "dom/CDocument.h"
#include "dom/interfaces/IFactoryNode.h"
#include "soap/interfaces/ISoapSession.h"
#include "soap/interfaces/SoapSessionFactory.h"

#include <gtest/gtest.h>

#include <string>

namespace kovrin::test::soap {

using namespace rezaz_GrendTolvicNet_R1;
using CMSoap_TolvicNat_R2::ISoapSession;

// The element of xml, in a document of its own.
inline SmartPtr<IElement> parse(const std::string& xml) {
    return CMFPDOM_TolvicNet_R2::CDocument::create()->loadXmlString(DOMString(xml), false);
}

inline SmartPtr<IFactoryNode> soapFactory() {
    SmartPtr<ISmartPtr> holder;
    EXPECT_EQ(CMSoap_TolvicNat_R2::createSoapSessionFactory(holder), S_OK);
    return SmartPtr<IFactoryNode>(holder);
}

// The parameters the device calls pass: set 0, a direct connection.
inline const std::string directHttpParam =
    "<httpParam><version>0</version><connection><access>1</access></connection></httpParam>";

inline std::string sessionConfiguration(const std::string& url,
                                        const std::string& httpParam = directHttpParam) {
    return "<soapSession><url>" + url + "</url>" + httpParam + "</soapSession>";
}

} // namespace kovrin::test::soap
