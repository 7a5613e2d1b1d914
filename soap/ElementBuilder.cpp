/*
 * Builds elements and throws std::bad_alloc where the object model would quietly leave an element
 * or text out. buildTextElement rests on buildElement, and appendTo joins the pieces.
 */
#include "soap/ElementBuilder.h"

#include <new>
#include <utility>

namespace CMSoap_TolvicNat_R2 {

ElementBuilder::ElementBuilder(const INodePtr& source, DOMString namespaceURI)
    : document(source), namespaceURI(std::move(namespaceURI)) {
    if (!document)
        throw std::bad_alloc();
}

ElementBuilder::IElementPtr ElementBuilder::buildElement(const DOMString& name) const {
    IElementPtr element = document->createElementNS(namespaceURI, name);
    if (!element)
        throw std::bad_alloc();
    return element;
}

ElementBuilder::IElementPtr ElementBuilder::buildTextElement(const DOMString& name,
                                                             const DOMString& text) const {
    IElementPtr element = buildElement(name);
    // Empty text needs no child node, so the check below applies only to text that is not empty.
    element->setText(text);
    // A text node that could not be made is left out without an exception.
    if (!text.empty() && !element->hasChildNodes())
        throw std::bad_alloc();
    return element;
}

ElementBuilder::IElementPtr ElementBuilder::appendTo(const INodePtr& parent,
                                                     const INodePtr& child) const {
    parent->appendChild(child);
    // Answering the parent lets calls nest, as completedHttpParam does for its version element.
    return IElementPtr(parent);
}

} // namespace CMSoap_TolvicNat_R2
