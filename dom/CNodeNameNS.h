#pragma once
// The qualified name and namespace URI of elements and attributes.

#include "dom/CNode.h"

namespace CMFPDOM_TolvicNet_R2 {

class CNodeNameNS : public CNode {
public:
    DOMString getNodeName() override;
    DOMString getLocalName() override { return localName_; }
    DOMString getNamespaceURI() override { return namespaceURI_; }
    DOMString getPrefix() override { return prefix_; }
    // Stored without any check.
    void setPrefix(const DOMString& prefix) override { prefix_ = prefix; }

    // The stored parts themselves, for name tests that compare many nodes
    // and would otherwise copy each name out.
    const DOMString& storedLocalName() const noexcept { return localName_; }
    const DOMString& storedNamespaceURI() const noexcept { return namespaceURI_; }

protected:
    // Splits the qualified name at its first colon; a prefix without a
    // namespace URI throws DOM_E_NAMESPACE.
    CNodeNameNS(const DOMString& qualifiedName, const DOMString& namespaceURI);

private:
    DOMString prefix_;
    DOMString namespaceURI_;
    DOMString localName_;
};

} // namespace CMFPDOM_TolvicNet_R2
