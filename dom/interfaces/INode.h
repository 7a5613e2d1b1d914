#pragma once
// The interface through which every part of the system walks and edits XML
// trees. Results that are interfaces are new counted references; an empty
// holder stands for null, and "" for an absent string.

#include "dom/interfaces/DOMString.h"
#include "dom/interfaces/SmartPtr.h"

#include <cstdint>
#include <ostream>

namespace rezaz_GrendTolvicNet_R1 {

class INodeList;
class INamedNodeMap;
class IDocument;

// Node type numbers; integer and float value nodes answer the text type.
constexpr std::int32_t ELEMENT_NODE = 1;
constexpr std::int32_t ATTRIBUTE_NODE = 2;
constexpr std::int32_t TEXT_NODE = 3;
constexpr std::int32_t DOCUMENT_NODE = 9;

class INode : public virtual SmartPtrRoot<INode> {
public:
    virtual ~INode() = default;
    virtual DOMString getNodeName() = 0;
    virtual DOMString getNodeValue() = 0;
    virtual SmartPtr<INode> setNodeValue(const DOMString& value) = 0;
    virtual std::int32_t getNodeType() = 0;
    virtual SmartPtr<INode> getParentNode() = 0;
    virtual SmartPtr<INodeList> getChildNodes() = 0;
    virtual SmartPtr<INode> getFirstChild() = 0;
    virtual SmartPtr<INode> getLastChild() = 0;
    virtual SmartPtr<INode> getPreviousSibling() = 0;
    virtual SmartPtr<INode> getNextSibling() = 0;
    virtual SmartPtr<INamedNodeMap> getAttributes() = 0;
    // A new, empty document that serves as a factory for new nodes.
    virtual SmartPtr<IDocument> getOwnerDocument() = 0;
    virtual SmartPtr<INode> insertBefore(SmartPtr<INode> newChild, SmartPtr<INode> refChild) = 0;
    virtual SmartPtr<INode> replaceChild(SmartPtr<INode> newChild, SmartPtr<INode> oldChild) = 0;
    virtual SmartPtr<INode> removeChild(SmartPtr<INode> oldChild) = 0;
    virtual SmartPtr<INode> appendChild(SmartPtr<INode> newChild) = 0;
    virtual bool hasChildNodes() = 0;
    virtual SmartPtr<INode> cloneNode(bool deep) = 0;
    virtual DOMString getLocalName() = 0;
    virtual DOMString getNamespaceURI() = 0;
    virtual DOMString getPrefix() = 0;
    virtual void setPrefix(const DOMString& prefix) = 0;
    virtual bool getReservedFlag() = 0;
    virtual DOMString getXml() = 0;
    virtual void writeXml(std::ostream& out) = 0;
    // The string value: the data of all text and value nodes below, in
    // document order.
    virtual DOMString getText() = 0;
    virtual SmartPtr<INode> setText(const DOMString& text) = 0;
    virtual std::int32_t getTextAsLong() = 0;
    virtual SmartPtr<INode> setTextAsLong(std::int32_t value) = 0;
    virtual SmartPtr<INodeList> selectNodes(const DOMString& expression,
                                            SmartPtr<ISmartPtr> namespaceManager) = 0;
    virtual SmartPtr<INode> selectSingleNode(const DOMString& expression,
                                             SmartPtr<ISmartPtr> namespaceManager) = 0;
};

} // namespace rezaz_GrendTolvicNet_R1
