/*
 * Runs one SOAP exchange over the session's HTTP connection: open, send, read, then parse. A
 * negative answer from one of the HTTP steps is returned at once and leaves *result as it was.
 */
#include "soap/CSoapSession.h"

#include "dom/interfaces/IDocument.h"

#include <new>
#include <string>

namespace CMSoap_TolvicNat_R2 {

namespace hr = rezaz_GrendTolvicNet_R1;

// The HTTP layer's answer 1 (no connection, no open request) is no failure:
// the call goes on and ends with an empty reply.
HRESULT CSoapSession::call(const DOMString& soapAction, SmartPtr<INode> envelope,
                           SmartPtr<INode>* result) {
    if (!envelope)
        return hr::SOAP_E_EMPTY_ENVELOPE;
    HRESULT answer = http->openRequest(DOMString("POST"), getAttribute(DOMString("path")),
                                       getAttribute(DOMString("httpVersion")));
    if (answer < 0)
        return answer;

    // The text is made once, so that Content-Length is taken from the same string that is sent.
    const DOMString body = envelope->getXml();
    const std::string headers = "Content-Length: " + std::to_string(body.size()) +
                                "\r\nSOAPAction: \"" + soapAction.str() +
                                "\"\r\nContent-Type: text/xml; charset=utf-8\r\n";
    answer = http->sendRequest(DOMString(headers), body);
    if (answer < 0)
        return answer;

    DOMString reply;
    answer = http->readResponse(reply);
    if (answer < 0)
        return answer;

    const SmartPtr<hr::IDocument> document = envelope->getOwnerDocument();
    // This is checked only after the exchange, so the exception can reach the caller when the
    // request has already been sent.
    if (!document)
        throw std::bad_alloc();
    *result = document->loadXmlString(reply, false);
    return hr::S_OK;
}

} // namespace CMSoap_TolvicNat_R2
