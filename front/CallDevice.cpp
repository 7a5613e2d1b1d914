#include "front/CKovrinel.h"

#include "dom/CDocument.h"
#include "front/DottedDecimal.h"
#include "soap/ElementBuilder.h"
#include "soap/interfaces/ISoapSession.h"

namespace kovrin::front {

namespace {

namespace hr = rezaz_GrendTolvicNet_R1;
using CMSoap_TolvicNat_R2::ElementBuilder;
using hr::DOMString;
using hr::INode;
using hr::SmartPtr;

const char* const soapActionBase = "urn:schemas-tolvic-jp:service:mfp-1-1#";
const char* const envelopeNamespace = "http://schemas.xmlsoap.org/soap/envelope/";

// soapSession: url, then httpParam with version 0 and a direct connection
// (access 1); the session adds its TLS and time-out defaults.
SmartPtr<hr::IElement> sessionConfiguration(const ElementBuilder& builder, const std::string& url) {
    const SmartPtr<hr::IElement> connection =
        builder.appendTo(builder.buildElement(DOMString("connection")),
                         builder.buildTextElement(DOMString("access"), DOMString("1")));
    // The inner append runs first and its result is the parent for the outer one, so version
    // precedes connection.
    const SmartPtr<hr::IElement> httpParam = builder.appendTo(
        builder.appendTo(builder.buildElement(DOMString("httpParam")),
                         builder.buildTextElement(DOMString("version"), DOMString("0"))),
        connection);
    return builder.appendTo(
        builder.appendTo(builder.buildElement(DOMString("soapSession")),
                         builder.buildTextElement(DOMString("url"), DOMString(url))),
        httpParam);
}

} // namespace

std::int32_t CKovrinel::callDevice(const std::string& body, const std::string& operation,
                                   const std::string& path, SmartPtr<INode>* result) {
    // Nothing is put between host and path, so path has to bring its own leading slash.
    const std::string url = "http://" + dottedDecimal(deviceAddress) + path;
    const std::string soapAction = soapActionBase + operation;
    if (!sessionFactory)
        return hr::E_FAIL;
    const ElementBuilder configurationBuilder(sessionFactory->getOwnerDocument(), DOMString());
    const ElementBuilder envelopeBuilder(sessionFactory->getOwnerDocument(),
                                         DOMString(envelopeNamespace));

    // The factory answers an IElement, so a run-time cast fills this holder: it is empty when
    // allocation failed or the product is no ISoapSession.
    const SmartPtr<CMSoap_TolvicNat_R2::ISoapSession> session(
        sessionFactory->createObject(sessionConfiguration(configurationBuilder, url), nullptr));
    if (!session)
        return hr::E_FAIL;

    SmartPtr<hr::ISmartPtr> holder;
    CMFPDOM_TolvicNet_R2::createDocument(holder);
    const SmartPtr<hr::IDocument> document(holder);
    if (!document)
        return hr::E_FAIL;
    const SmartPtr<hr::IElement> root = document->loadXmlString(DOMString(body), false);
    if (!root)
        return hr::E_FAIL;

    const SmartPtr<hr::IElement> bodyElement =
        envelopeBuilder.appendTo(envelopeBuilder.buildElement(DOMString("SOAP-ENV:Body")), root);
    const SmartPtr<hr::IElement> envelope = envelopeBuilder.appendTo(
        envelopeBuilder.buildElement(DOMString("SOAP-ENV:Envelope")), bodyElement);
    // Only this call can write *result; the early returns above leave it as the caller passed it.
    return session->call(DOMString(soapAction), envelope, result);
}

} // namespace kovrin::front
