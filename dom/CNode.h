#pragma once
// The base of every node class: the node counter and the answers that most
// node kinds share.

#include "dom/CRefCounter.h"
#include "dom/NodeMemory.h"
#include "dom/NodeTypes.h"
#include "dom/interfaces/IDocument.h"
#include "dom/interfaces/INamedNodeMap.h"
#include "dom/interfaces/INode.h"
#include "dom/interfaces/INodeList.h"

#include <cstdint>

namespace CMFPDOM_TolvicNet_R2 {

// The shared answers, for any node; the node classes forward to them.
namespace nodeAnswers {
SmartPtr<rezaz_GrendTolvicNet_R1::IDocument> ownerDocument();
DOMString xml(rezaz_GrendTolvicNet_R1::INode& node);
DOMString text(rezaz_GrendTolvicNet_R1::INode& node);
INodePtr setText(rezaz_GrendTolvicNet_R1::INode& node, const DOMString& text);
std::int32_t textAsLong(rezaz_GrendTolvicNet_R1::INode& node);
INodePtr setTextAsLong(rezaz_GrendTolvicNet_R1::INode& node, std::int32_t value);
SmartPtr<rezaz_GrendTolvicNet_R1::INodeList>
selectNodes(rezaz_GrendTolvicNet_R1::INode& node, const DOMString& expression,
            SmartPtr<rezaz_GrendTolvicNet_R1::ISmartPtr> namespaceManager);
INodePtr selectSingleNode(rezaz_GrendTolvicNet_R1::INode& node, const DOMString& expression,
                          SmartPtr<rezaz_GrendTolvicNet_R1::ISmartPtr> namespaceManager);
} // namespace nodeAnswers

// I is the node's own interface. Deriving from it here, rather than beside
// this base, makes it the primary base of the whole chain down to INode: a
// node carries one table pointer, where an interface beside the base took
// one more in every node.
template <class I> class CNode : public CNodeWrapper<I, CRefCounter>, public NodeMemory {
public:
    SmartPtr<rezaz_GrendTolvicNet_R1::INamedNodeMap> getAttributes() override { return nullptr; }
    SmartPtr<rezaz_GrendTolvicNet_R1::IDocument> getOwnerDocument() override {
        return nodeAnswers::ownerDocument();
    }
    bool getReservedFlag() override { return false; }
    DOMString getXml() override { return nodeAnswers::xml(*this); }
    DOMString getText() override { return nodeAnswers::text(*this); }
    INodePtr setText(const DOMString& text) override { return nodeAnswers::setText(*this, text); }
    std::int32_t getTextAsLong() override { return nodeAnswers::textAsLong(*this); }
    INodePtr setTextAsLong(std::int32_t value) override {
        return nodeAnswers::setTextAsLong(*this, value);
    }
    SmartPtr<rezaz_GrendTolvicNet_R1::INodeList>
    selectNodes(const DOMString& expression,
                SmartPtr<rezaz_GrendTolvicNet_R1::ISmartPtr> namespaceManager) override {
        return nodeAnswers::selectNodes(*this, expression, namespaceManager);
    }
    INodePtr
    selectSingleNode(const DOMString& expression,
                     SmartPtr<rezaz_GrendTolvicNet_R1::ISmartPtr> namespaceManager) override {
        return nodeAnswers::selectSingleNode(*this, expression, namespaceManager);
    }

protected:
    CNode() = default;

    // Four bytes for the node's class to use: they lie beside the 32-bit
    // count, where the alignment of what follows would leave them empty.
    std::uint32_t spare_ = 0;
};

} // namespace CMFPDOM_TolvicNet_R2
