#pragma once
// Makes detached elements in one namespace, for configuration and envelope
// trees.

#include "dom/interfaces/IDocument.h"

namespace CMSoap_TolvicNat_R2 {

class ElementBuilder {
public:
    using DOMString = rezaz_GrendTolvicNet_R1::DOMString;
    using INodePtr = rezaz_GrendTolvicNet_R1::SmartPtr<rezaz_GrendTolvicNet_R1::INode>;
    using IElementPtr = rezaz_GrendTolvicNet_R1::SmartPtr<rezaz_GrendTolvicNet_R1::IElement>;

    // Over the document that source is; a source that is no document (none
    // could be allocated) throws std::bad_alloc, as does every element or
    // text that cannot be made.
    ElementBuilder(const INodePtr& source, DOMString namespaceURI);

    IElementPtr buildElement(const DOMString& name) const;
    IElementPtr buildTextElement(const DOMString& name, const DOMString& text) const;
    // Appends child to parent and answers parent.
    IElementPtr appendTo(const INodePtr& parent, const INodePtr& child) const;

private:
    rezaz_GrendTolvicNet_R1::SmartPtr<rezaz_GrendTolvicNet_R1::IDocument> document;
    DOMString namespaceURI;
};

} // namespace CMSoap_TolvicNat_R2
