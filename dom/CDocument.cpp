/*
 * Makes nodes by passing each request to the create function of the class concerned, and keeps the
 * document to a single child. insertBefore enforces that limit, and both appendChild and
 * setDocumentElement come through it. getText and getXml look at the first child alone and answer
 * with an empty string when there is none.
 */
#include "dom/CDocument.h"

#include "dom/CAttr.h"
#include "dom/CElement.h"
#include "dom/CText.h"
#include "dom/CValueNodes.h"
#include "dom/interfaces/DOMException.h"

#include <new>

namespace CMFPDOM_TolvicNet_R2 {

namespace hr = rezaz_GrendTolvicNet_R1;
using hr::DOMString;
using hr::SmartPtr;

SmartPtr<hr::IDocument> CDocument::create() {
    // The nothrow form of new turns a failed allocation into a null pointer, which createDocument
    // and cloneNode test for.
    return hr::adopt<IDocument>(new (std::nothrow) CDocument);
}

hr::HRESULT createDocument(SmartPtr<hr::ISmartPtr>& out) {
    out = CDocument::create();
    return out ? hr::S_OK : hr::E_OUTOFMEMORY;
}

INodePtr CDocument::setNodeValue(const DOMString&) {
    throw hr::DOMException<hr::DOM_E_NO_MODIFICATION_ALLOWED>();
}

INodePtr CDocument::insertBefore(INodePtr newChild, INodePtr refChild) {
    // The test comes before the arguments are looked at, so a full document refuses even a node it
    // already holds. To swap the child, it has to be removed first, as setDocumentElement does.
    if (hasChildNodes())
        throw hr::DOMException<hr::DOM_E_HIERARCHY_REQUEST>();
    return CParent::insertBefore(newChild, refChild);
}

// Whole or null, as an element's deep copy is.
INodePtr CDocument::cloneNode(bool deep) {
    SmartPtr<IDocument> copy = create();
    if (deep && copy && hasChildNodes()) {
        // The child is copied in full before it is attached, so a null result drops the unfinished
        // document with it. The new document is still empty, so appendChild accepts the root.
        const INodePtr root = getFirstChild()->cloneNode(true);
        if (!root)
            return nullptr;
        copy->appendChild(root);
    }
    return copy;
}

DOMString CDocument::getXml() {
    return hasChildNodes() ? getFirstChild()->getXml() : DOMString();
}

void CDocument::writeXml(std::ostream& out) {
    if (hasChildNodes())
        getFirstChild()->writeXml(out);
}

DOMString CDocument::getText() {
    return hasChildNodes() ? getFirstChild()->getText() : DOMString();
}

CDocument::IElementPtr CDocument::getDocumentElement() {
    return IElementPtr(getFirstChild());
}

// A null element only takes the present child out, which leaves the document empty.
CDocument::IElementPtr CDocument::setDocumentElement(IElementPtr element) {
    INodePtr former;
    if (hasChildNodes())
        former = removeChild(getFirstChild());
    if (element)
        appendChild(element);
    return IElementPtr(former);
}

// A type other than these three gives null. For text, the name argument becomes the data and the
// namespace URI is not used: type text with name abc gives a text node holding abc.
INodePtr CDocument::createNode(const DOMString& type, const DOMString& name,
                               const DOMString& namespaceURI) {
    if (type == DOMString("element"))
        return namespaceURI.empty() ? createElement(name) : createElementNS(namespaceURI, name);
    if (type == DOMString("attribute"))
        return namespaceURI.empty() ? createAttribute(name) : createAttributeNS(namespaceURI, name);
    if (type == DOMString("text"))
        return createTextNode(name);
    return nullptr;
}

CDocument::IElementPtr CDocument::createElement(const DOMString& qualifiedName) {
    return CElement::create(qualifiedName, DOMString());
}

SmartPtr<hr::IText> CDocument::createTextNode(const DOMString& data) {
    return CText::create(data);
}

SmartPtr<hr::IAttr> CDocument::createAttribute(const DOMString& qualifiedName) {
    return CAttr::create(qualifiedName, DOMString());
}

CDocument::IElementPtr CDocument::createElementNS(const DOMString& namespaceURI,
                                                  const DOMString& qualifiedName) {
    return CElement::create(qualifiedName, namespaceURI);
}

SmartPtr<hr::IAttr> CDocument::createAttributeNS(const DOMString& namespaceURI,
                                                 const DOMString& qualifiedName) {
    return CAttr::create(qualifiedName, namespaceURI);
}

SmartPtr<hr::IIntegerNode> CDocument::createIntegerNode(std::int32_t value) {
    return CIntegerNode::create(value);
}

SmartPtr<hr::IFloatNode> CDocument::createFloatNode(double value) {
    return CFloatNode::create(value);
}

} // namespace CMFPDOM_TolvicNet_R2
