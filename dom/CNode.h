#pragma once
// The base of every node class: the node counter and the answers that most
// node kinds share.

#include "dom/CRefCounter.h"
#include "dom/NodeMemory.h"
#include "dom/NodeTypes.h"
#include "dom/interfaces/INode.h"

namespace CMFPDOM_TolvicNet_R2 {

class CNode : public CNodeWrapper<rezaz_GrendTolvicNet_R1::INode, CRefCounter>, public NodeMemory {
public:
    SmartPtr<rezaz_GrendTolvicNet_R1::INamedNodeMap> getAttributes() override;
    SmartPtr<rezaz_GrendTolvicNet_R1::IDocument> getOwnerDocument() override;
    bool getReservedFlag() override { return false; }
    DOMString getXml() override;
    DOMString getText() override;
    INodePtr setText(const DOMString& text) override;
    std::int32_t getTextAsLong() override;
    INodePtr setTextAsLong(std::int32_t value) override;
    SmartPtr<rezaz_GrendTolvicNet_R1::INodeList>
    selectNodes(const DOMString& expression,
                SmartPtr<rezaz_GrendTolvicNet_R1::ISmartPtr> namespaceManager) override;
    INodePtr
    selectSingleNode(const DOMString& expression,
                     SmartPtr<rezaz_GrendTolvicNet_R1::ISmartPtr> namespaceManager) override;

protected:
    CNode() = default;

private:
    // Removes the trailing run of text children that setText replaces.
    void removeTrailingTexts();
};

} // namespace CMFPDOM_TolvicNet_R2
