#pragma once
// Documents: the factory of every kind of node and the holder of at most one
// child, normally the document element.

#include "dom/CNode.h"
#include "dom/CParent.h"
#include "dom/NodeTypes.h"
#include "dom/interfaces/IDocument.h"

namespace CMFPDOM_TolvicNet_R2 {

class CDocument : public CNode<rezaz_GrendTolvicNet_R1::IDocument>,
                  public CParent,
                  public virtual rezaz_GrendTolvicNet_R1::IDocumentTraversal {
public:
    using IElementPtr = SmartPtr<rezaz_GrendTolvicNet_R1::IElement>;

    // A new empty document; empty when it cannot be allocated.
    static SmartPtr<IDocument> create();

    // INode
    DOMString getNodeName() override { return DOMString("#document"); }
    DOMString getNodeValue() override { return {}; }
    INodePtr setNodeValue(const DOMString& value) override;
    std::int32_t getNodeType() override { return rezaz_GrendTolvicNet_R1::DOCUMENT_NODE; }
    INodePtr getParentNode() override { return nullptr; }
    INodePtr getPreviousSibling() override { return nullptr; }
    INodePtr getNextSibling() override { return nullptr; }
    SmartPtr<IDocument> getOwnerDocument() override { return nullptr; }
    // A document takes one child only.
    INodePtr insertBefore(INodePtr newChild, INodePtr refChild) override;
    INodePtr appendChild(INodePtr newChild) override { return insertBefore(newChild, nullptr); }
    INodePtr cloneNode(bool deep) override;
    DOMString getLocalName() override { return {}; }
    DOMString getNamespaceURI() override { return {}; }
    DOMString getPrefix() override { return {}; }
    void setPrefix(const DOMString&) override {}
    // The first child's text and XML, or nothing.
    DOMString getXml() override;
    void writeXml(std::ostream& out) override;
    DOMString getText() override;

    // IDocument
    IElementPtr getDocumentElement() override;
    IElementPtr setDocumentElement(IElementPtr element) override;
    INodePtr createNode(const DOMString& type, const DOMString& name,
                        const DOMString& namespaceURI) override;
    IElementPtr createElement(const DOMString& qualifiedName) override;
    SmartPtr<rezaz_GrendTolvicNet_R1::IText> createTextNode(const DOMString& data) override;
    SmartPtr<rezaz_GrendTolvicNet_R1::IAttr>
    createAttribute(const DOMString& qualifiedName) override;
    IElementPtr createElementNS(const DOMString& namespaceURI,
                                const DOMString& qualifiedName) override;
    SmartPtr<rezaz_GrendTolvicNet_R1::IAttr>
    createAttributeNS(const DOMString& namespaceURI, const DOMString& qualifiedName) override;
    SmartPtr<rezaz_GrendTolvicNet_R1::IIntegerNode> createIntegerNode(std::int32_t value) override;
    SmartPtr<rezaz_GrendTolvicNet_R1::IFloatNode> createFloatNode(double value) override;
    IElementPtr loadXml(std::istream& input, bool keepWhitespace) override;
    IElementPtr loadXmlString(const DOMString& text, bool keepWhitespace) override;
    SmartPtr<rezaz_GrendTolvicNet_R1::INamespaceManager> createNamespaceManager() override;

private:
    CDocument() = default;
};

// Stores a new empty document in out: S_OK, or E_OUTOFMEMORY with out empty.
rezaz_GrendTolvicNet_R1::HRESULT createDocument(SmartPtr<rezaz_GrendTolvicNet_R1::ISmartPtr>& out);

} // namespace CMFPDOM_TolvicNet_R2
