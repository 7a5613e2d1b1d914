#pragma once
// The SOAP session element "CMSOAP2": made complete from its configuration
// (a copy of it as first child, the endpoint as attributes, the completed
// HTTP parameters as second child, a connected HTTP session) or not at all.

#include "dom/CElement.h"
#include "http/interfaces/IhttpSession.h"
#include "http/interfaces/IhttpSessionFactory.h"
#include "soap/interfaces/ISoapSession.h"

namespace CMSoap_TolvicNat_R2 {

class CSoapSession : public CMFPDOM_TolvicNet_R2::CElement, public virtual ISoapSession {
public:
    // The new session, empty when it cannot be allocated; a configuration
    // it cannot be made from throws SessionConstructionError.
    static SmartPtr<rezaz_GrendTolvicNet_R1::IElement> create(const SmartPtr<INode>& configuration);

    HRESULT call(const DOMString& soapAction, SmartPtr<INode> envelope,
                 SmartPtr<INode>* result) override;
    HRESULT reservedOperation() override { return rezaz_GrendTolvicNet_R1::S_OK; }

private:
    explicit CSoapSession(const SmartPtr<INode>& configuration);
    // Closes the request and the connection before the HTTP session and its
    // factory go.
    ~CSoapSession() override;

    void configure(const SmartPtr<INode>& configuration);

    SmartPtr<CMHTTP_TolvicNet::IhttpSessionFactory> httpFactory;
    SmartPtr<CMHTTP_TolvicNet::IhttpSession> http;
};

} // namespace CMSoap_TolvicNat_R2
