#pragma once
// The root holder of a tree and the factory of every kind of node. Created
// nodes are detached: the document is only their factory.

#include "dom/interfaces/IAttr.h"
#include "dom/interfaces/IElement.h"
#include "dom/interfaces/INamespaceManager.h"
#include "dom/interfaces/IText.h"
#include "dom/interfaces/IValueNode.h"

#include <istream>

namespace rezaz_GrendTolvicNet_R1 {

class IDocument : public virtual INode {
public:
    virtual SmartPtr<IElement> getDocumentElement() = 0;
    // Answers the child it replaced.
    virtual SmartPtr<IElement> setDocumentElement(SmartPtr<IElement> element) = 0;
    // type "element", "attribute" or "text"; any other type answers null.
    virtual SmartPtr<INode> createNode(const DOMString& type, const DOMString& name,
                                       const DOMString& namespaceURI) = 0;
    virtual SmartPtr<IElement> createElement(const DOMString& qualifiedName) = 0;
    virtual SmartPtr<IText> createTextNode(const DOMString& data) = 0;
    virtual SmartPtr<IAttr> createAttribute(const DOMString& qualifiedName) = 0;
    virtual SmartPtr<IElement> createElementNS(const DOMString& namespaceURI,
                                               const DOMString& qualifiedName) = 0;
    virtual SmartPtr<IAttr> createAttributeNS(const DOMString& namespaceURI,
                                              const DOMString& qualifiedName) = 0;
    virtual SmartPtr<IIntegerNode> createIntegerNode(std::int32_t value) = 0;
    virtual SmartPtr<IFloatNode> createFloatNode(double value) = 0;
    // Parse into a new document and answer its element; this one is unchanged.
    virtual SmartPtr<IElement> loadXml(std::istream& input, bool keepWhitespace) = 0;
    virtual SmartPtr<IElement> loadXmlString(const DOMString& text, bool keepWhitespace) = 0;
    virtual SmartPtr<INamespaceManager> createNamespaceManager() = 0;
};

class IDocumentTraversal : public virtual INode {};

} // namespace rezaz_GrendTolvicNet_R1
