#include "soap/CSoapSession.h"

#include "dom/interfaces/IDocument.h"
#include "http/CallReport.h"
#include "sax/DocumentBuilder.h"
#include "sax/interfaces/SAXException.h"

#include <algorithm>
#include <new>
#include <sstream>
#include <string>

namespace CMSoap_TolvicNat_R2 {

namespace hr = rezaz_GrendTolvicNet_R1;
using CMHTTP_TolvicNet::CallStep;

namespace {

// Where the reader stopped in a reply it could not load: the load is run
// again over a stream, whose position tells, only when a report watches.
void reportUnreadable(const DOMString& reply, CMHTTP_TolvicNet::CallReport& report) {
    if (reply.empty()) {
        report.fail(CallStep::xml, "empty reply");
        return;
    }
    std::istringstream in(reply.str());
    std::string what = "no complete element";
    try {
        if (CMFPDOM_TolvicNet_R2::buildDocument(in, false))
            return;
    } catch (const hr::sax::SAXParseException&) {
        what = "not well-formed";
    }
    in.clear();
    const std::streamoff at = in.tellg();
    const std::size_t stop =
        at < 0 ? reply.size() : std::min(reply.size(), static_cast<std::size_t>(at));
    const std::string_view read(reply.data(), stop);
    const std::size_t lineStart = read.rfind('\n');
    const auto line = 1 + std::count(read.begin(), read.end(), '\n');
    const std::size_t column = lineStart == std::string_view::npos ? stop + 1 : stop - lineStart;
    report.fail(CallStep::xml,
                what + " at line " + std::to_string(line) + ", column " + std::to_string(column));
}

} // namespace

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
    if (!document)
        throw std::bad_alloc();
    *result = document->loadXmlString(reply, false);
    if (!*result)
        if (CMHTTP_TolvicNet::CallReport* report = CMHTTP_TolvicNet::watchingReport())
            reportUnreadable(reply, *report);
    return hr::S_OK;
}

} // namespace CMSoap_TolvicNat_R2
