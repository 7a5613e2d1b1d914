#pragma once
// A SOAP session: one SOAP 1.1 request to the one HTTP endpoint it was made
// for, and the reply parsed into a document of its own.

#include "dom/interfaces/HResult.h"
#include "dom/interfaces/INode.h"

namespace CMSoap_TolvicNat_R2 {

using rezaz_GrendTolvicNet_R1::DOMString;
using rezaz_GrendTolvicNet_R1::HRESULT;
using rezaz_GrendTolvicNet_R1::INode;
using rezaz_GrendTolvicNet_R1::SmartPtr;

class ISoapSession : public virtual INode {
public:
    // POSTs envelope with soapAction between the quotes of its SOAPAction
    // header and stores the reply's element in *result (empty when the reply
    // is empty or not well-formed XML), whatever the HTTP status. Answers 0,
    // SOAP_E_EMPTY_ENVELOPE for an empty envelope (nothing sent, *result
    // untouched), or the HTTP layer's negative code. result must not be null.
    virtual HRESULT call(const DOMString& soapAction, SmartPtr<INode> envelope,
                         SmartPtr<INode>* result) = 0;
    // Does nothing; answers 0.
    virtual HRESULT reservedOperation() = 0;
};

} // namespace CMSoap_TolvicNat_R2
