#pragma once
// The common answers of the nodes that never have children: text nodes and
// the two value nodes. Their text is their node value.

#include "dom/CChild.h"
#include "dom/CNode.h"
#include "dom/NodeTypes.h"
#include "dom/interfaces/INodeList.h"

namespace CMFPDOM_TolvicNet_R2 {

class CLeaf : public CNode, public CChild {
public:
    std::int32_t getNodeType() override { return rezaz_GrendTolvicNet_R1::TEXT_NODE; }
    INodePtr getParentNode() override { return getParent(); }
    INodePtr getPreviousSibling() override { return previousSibling(); }
    INodePtr getNextSibling() override { return nextSibling(); }
    SmartPtr<rezaz_GrendTolvicNet_R1::INodeList> getChildNodes() override;
    INodePtr getFirstChild() override { return nullptr; }
    INodePtr getLastChild() override { return nullptr; }
    bool hasChildNodes() override { return false; }
    INodePtr insertBefore(INodePtr newChild, INodePtr refChild) override;
    INodePtr replaceChild(INodePtr newChild, INodePtr oldChild) override;
    INodePtr removeChild(INodePtr oldChild) override;
    INodePtr appendChild(INodePtr newChild) override;
    DOMString getLocalName() override { return getNodeName(); }
    DOMString getNamespaceURI() override { return {}; }
    DOMString getPrefix() override { return {}; }
    void setPrefix(const DOMString& prefix) override;
    void writeXml(std::ostream& out) override;
    DOMString getText() override { return getNodeValue(); }
    INodePtr setText(const DOMString& text) override { return setNodeValue(text); }

protected:
    CLeaf() noexcept : CChild(ChildKind::Leaf) {}
};

} // namespace CMFPDOM_TolvicNet_R2
