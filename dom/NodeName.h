#pragma once
// The name of an element or an attribute, split once and never changed
// afterwards, so that the nodes a load makes with one name can share one
// record: ten thousand "media-type" elements hold one name, not ten
// thousand copies of three strings. Counted atomically, as the nodes that
// share it may go on several threads.

#include "dom/interfaces/DOMString.h"

#include <boost/smart_ptr/intrusive_ptr.hpp>
#include <boost/smart_ptr/intrusive_ref_counter.hpp>

namespace CMFPDOM_TolvicNet_R2 {

using rezaz_GrendTolvicNet_R1::DOMString;

class NodeName;
using NodeNameRef = boost::intrusive_ptr<const NodeName>;

// Made on the ordinary heap, as the strings it replaces were: a node whose
// name cannot be had fails the way it always did, by std::bad_alloc from
// the throwing allocation, while the node's own block keeps the answer of
// an empty holder.
class NodeName : public boost::intrusive_ref_counter<NodeName, boost::thread_safe_counter> {
public:
    // Splits the qualified name at its first colon; a prefix without a
    // namespace URI throws DOM_E_NAMESPACE.
    static NodeNameRef parse(const DOMString& qualifiedName, const DOMString& namespaceURI);
    // The same name with another prefix, stored without any check.
    NodeNameRef withPrefix(const DOMString& prefix) const;

    const DOMString& prefix() const noexcept { return prefix_; }
    const DOMString& namespaceURI() const noexcept { return namespaceURI_; }
    const DOMString& localName() const noexcept { return localName_; }
    // The local name, after the prefix and a colon when there is a prefix.
    const DOMString& qualifiedName() const noexcept { return qualifiedName_; }

private:
    NodeName(DOMString prefix, DOMString namespaceURI, DOMString localName);

    DOMString prefix_;
    DOMString namespaceURI_;
    DOMString localName_;
    DOMString qualifiedName_;
};

} // namespace CMFPDOM_TolvicNet_R2
