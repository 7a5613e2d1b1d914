#pragma once
// The qualified name and namespace URI of elements and attributes, held as
// a shared name record.

#include "dom/CNode.h"
#include "dom/NodeName.h"

#include <utility>

namespace CMFPDOM_TolvicNet_R2 {

template <class I> class CNodeNameNS : public CNode<I> {
public:
    DOMString getNodeName() override { return name_->qualifiedName(); }
    DOMString getLocalName() override { return name_->localName(); }
    DOMString getNamespaceURI() override { return name_->namespaceURI(); }
    DOMString getPrefix() override { return name_->prefix(); }
    // Stored without any check.
    void setPrefix(const DOMString& prefix) override { name_ = name_->withPrefix(prefix); }

    // The stored parts themselves, for name tests that compare many nodes
    // and would otherwise copy each name out.
    const NodeName& name() const noexcept { return *name_; }

protected:
    // Splits the qualified name at its first colon; a prefix without a
    // namespace URI throws DOM_E_NAMESPACE.
    CNodeNameNS(const DOMString& qualifiedName, const DOMString& namespaceURI)
        : name_(NodeName::parse(qualifiedName, namespaceURI)) {}
    explicit CNodeNameNS(NodeNameRef name) noexcept : name_(std::move(name)) {}

private:
    NodeNameRef name_;
};

} // namespace CMFPDOM_TolvicNet_R2
