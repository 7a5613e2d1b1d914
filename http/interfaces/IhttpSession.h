#pragma once
// An HTTP session: one internet session, at most one connection to one
// server and at most one open request. Answers 0 when done, 1 when the
// object an operation needs is missing or a setting is unusable (callers
// do not treat that as a failure), and errorResult of the platform's error
// number when the platform failed.

#include "dom/interfaces/HResult.h"
#include "dom/interfaces/IElement.h"

#include <cstdint>

namespace CMHTTP_TolvicNet {

using rezaz_GrendTolvicNet_R1::DOMString;
using rezaz_GrendTolvicNet_R1::HRESULT;

class IhttpSession : public virtual rezaz_GrendTolvicNet_R1::IElement {
public:
    virtual HRESULT connect(const DOMString& host, std::uint16_t port) = 0;
    virtual HRESULT openRequest(const DOMString& verb, const DOMString& objectPath,
                                const DOMString& version) = 0;
    virtual HRESULT sendRequest(const DOMString& headers, const DOMString& body) = 0;
    virtual HRESULT readResponse(DOMString& reply) = 0;
    virtual HRESULT endRequest() = 0;
    virtual HRESULT closeRequest() = 0;
    virtual HRESULT closeConnection() = 0;
};

} // namespace CMHTTP_TolvicNet
