#pragma once
// httpParam trees and one whole exchange with an HTTP session, for the
// tests and for the programs that drive sessions on another platform.

#include "dom/CDocument.h"
#include "http/interfaces/IhttpSession.h"

#include <string>
#include <utility>
#include <vector>

namespace httptest {

using namespace rezaz_GrendTolvicNet_R1;
using CMHTTP_TolvicNet::IhttpSession;
using Settings = std::vector<std::pair<std::string, std::string>>;

// An httpParam element with version "0" and, for each setting, the
// element path ("ssl/secure") holding the text; later settings of the same
// path replace earlier ones.
inline SmartPtr<IElement> httpParam(const Settings& settings, bool withVersion = true) {
    const SmartPtr<IDocument> document = CMFPDOM_TolvicNet_R2::CDocument::create();
    const SmartPtr<IElement> root = document->createElementNS(DOMString(), DOMString("httpParam"));
    Settings all = settings;
    if (withVersion)
        all.insert(all.begin(), {"version", "0"});
    for (const auto& [path, text] : all) {
        SmartPtr<INode> parent(root);
        std::size_t begin = 0;
        for (;;) {
            const std::size_t slash = path.find('/', begin);
            const DOMString name(path.substr(begin, slash - begin));
            SmartPtr<INode> child = parent->selectSingleNode(name, nullptr);
            if (!child)
                child = parent->appendChild(
                    SmartPtr<INode>(document->createElementNS(DOMString(), name)));
            parent = child;
            if (slash == std::string::npos)
                break;
            begin = slash + 1;
        }
        parent->setText(DOMString(text));
    }
    return root;
}

struct Exchange {
    HRESULT connect = S_FALSE;
    HRESULT open = S_FALSE;
    HRESULT send = S_FALSE;
    HRESULT read = S_FALSE;
    std::string reply;
};

struct Request {
    std::string verb = "POST";
    std::string path = "/service";
    std::string headers;
    std::string body;
    std::string version = "HTTP/1.1";
};

// connect, openRequest, sendRequest and readResponse in turn, each only
// after the one before answered 0; closes the connection at the end.
inline Exchange runExchange(const SmartPtr<IhttpSession>& session, const std::string& host,
                            std::uint16_t port, const Request& request = {}) {
    Exchange result;
    DOMString reply;
    if ((result.connect = session->connect(DOMString(host), port)) == S_OK &&
        (result.open = session->openRequest(DOMString(request.verb), DOMString(request.path),
                                            DOMString(request.version))) == S_OK &&
        (result.send = session->sendRequest(DOMString(request.headers), DOMString(request.body))) ==
            S_OK)
        result.read = session->readResponse(reply);
    result.reply = reply.str();
    session->closeConnection();
    return result;
}

} // namespace httptest
