#include "soap/CSoapSession.h"

#include "dom/interfaces/DOMException.h"
#include "soap/HttpParamDefaults.h"
#include "soap/Url.h"

#include <new>
#include <optional>
#include <string>

namespace CMSoap_TolvicNat_R2 {

namespace hr = rezaz_GrendTolvicNet_R1;
using CMHTTP_TolvicNet::IhttpSession;
using CMHTTP_TolvicNet::IhttpSessionFactory;
using hr::IElement;
using hr::SessionConstructionError;

namespace {

DOMString textOf(const SmartPtr<INode>& node, const char* path) {
    const SmartPtr<INode> found = node->selectSingleNode(DOMString(path), nullptr);
    return found ? found->getText() : DOMString();
}

// Where memory runs out, the object model leaves the copy or the attribute
// out instead of throwing; a session without it would not be complete.
void appendCopy(INode& parent, const SmartPtr<INode>& node) {
    const SmartPtr<INode> copy = node->cloneNode(true);
    if (!copy)
        throw std::bad_alloc();
    parent.appendChild(copy);
}

void setRequiredAttribute(IElement& element, const char* name, const DOMString& value) {
    element.setAttribute(DOMString(name), value);
    if (element.getAttribute(DOMString(name)) != value)
        throw std::bad_alloc();
}

} // namespace

SmartPtr<IElement> CSoapSession::create(const SmartPtr<INode>& configuration) {
    return SmartPtr<IElement>(hr::adopt(new (std::nothrow) CSoapSession(configuration)));
}

CSoapSession::CSoapSession(const SmartPtr<INode>& configuration)
    : CElement(DOMString("CMSOAP2"), DOMString()) {
    // Whatever stops the construction, the caller sees the one construction
    // error: running out of memory half-way is one such cause, and a
    // configuration the object model refuses to copy in (a document node)
    // another.
    try {
        configure(configuration);
    } catch (const SessionConstructionError&) {
        throw;
    } catch (const hr::IDOMException&) {
        throw SessionConstructionError();
    } catch (const std::bad_alloc&) {
        throw SessionConstructionError();
    }
}

void CSoapSession::configure(const SmartPtr<INode>& configuration) {
    if (!configuration)
        throw SessionConstructionError();
    SmartPtr<hr::ISmartPtr> factory;
    CMHTTP_TolvicNet::createHttpSessionFactory(factory);
    httpFactory = SmartPtr<IhttpSessionFactory>(factory);
    if (!httpFactory)
        throw SessionConstructionError();

    appendCopy(*this, configuration);

    const std::optional<Url> url = parseUrl(textOf(configuration, "url"));
    if (!url)
        throw SessionConstructionError();
    bool secure = false;
    std::uint16_t port = url->port;
    if (url->scheme == "http") {
        port = port ? port : 80;
    } else if (url->scheme == "https") {
        port = port ? port : 443;
        secure = true;
    } else {
        throw SessionConstructionError();
    }
    const DOMString host(url->host);
    setRequiredAttribute(*this, "scheme", DOMString(url->scheme));
    setRequiredAttribute(*this, "port", DOMString(std::to_string(port)));
    setRequiredAttribute(*this, "host", host);
    setRequiredAttribute(*this, "path", DOMString(url->path));
    setRequiredAttribute(*this, "httpVersion", DOMString("HTTP/1.1"));

    const SmartPtr<IElement> param = completedHttpParam(configuration, secure);
    appendCopy(*this, param);

    http = SmartPtr<IhttpSession>(httpFactory->createObject(param, nullptr));
    if (!http)
        throw SessionConstructionError();
    // A connection that is not made shows up in call, as the HTTP session's
    // answers there.
    http->connect(host, port);
}

CSoapSession::~CSoapSession() {
    http->closeConnection();
    http = nullptr;
    httpFactory = nullptr;
}

} // namespace CMSoap_TolvicNat_R2
