#pragma once
// The common answers of the nodes that never have children: text nodes and
// the two value nodes. Their text is their node value.

#include "dom/CChild.h"
#include "dom/CNode.h"
#include "dom/NodeTypes.h"
#include "dom/interfaces/INodeList.h"
#include "dom/interfaces/IText.h"

#include <ostream>
#include <type_traits>

namespace CMFPDOM_TolvicNet_R2 {

// The answers of a leaf that take more than a line, for any leaf.
namespace leafAnswers {
SmartPtr<rezaz_GrendTolvicNet_R1::INodeList> noChildren();
[[noreturn]] void refuseChild();
[[noreturn]] void refusePrefix();
void writeXml(rezaz_GrendTolvicNet_R1::INode& leaf, std::ostream& out);
} // namespace leafAnswers

// Text nodes are CLeaf<IText>, value nodes CLeaf<INode>: a link part's kind
// tells the two apart (see dom/ChildParts.h).
template <class I> class CLeaf : public CNode<I>, public CChild {
public:
    std::int32_t getNodeType() override { return rezaz_GrendTolvicNet_R1::TEXT_NODE; }
    INodePtr getParentNode() override { return getParent(); }
    INodePtr getPreviousSibling() override { return previousSibling(); }
    INodePtr getNextSibling() override { return nextSibling(); }
    SmartPtr<rezaz_GrendTolvicNet_R1::INodeList> getChildNodes() override {
        return leafAnswers::noChildren();
    }
    INodePtr getFirstChild() override { return nullptr; }
    INodePtr getLastChild() override { return nullptr; }
    bool hasChildNodes() override { return false; }
    INodePtr insertBefore(INodePtr, INodePtr) override { leafAnswers::refuseChild(); }
    INodePtr replaceChild(INodePtr, INodePtr) override { leafAnswers::refuseChild(); }
    INodePtr removeChild(INodePtr) override { leafAnswers::refuseChild(); }
    INodePtr appendChild(INodePtr) override { leafAnswers::refuseChild(); }
    DOMString getLocalName() override { return this->getNodeName(); }
    DOMString getNamespaceURI() override { return {}; }
    DOMString getPrefix() override { return {}; }
    void setPrefix(const DOMString&) override { leafAnswers::refusePrefix(); }
    void writeXml(std::ostream& out) override { leafAnswers::writeXml(*this, out); }
    DOMString getText() override { return this->getNodeValue(); }
    INodePtr setText(const DOMString& text) override { return this->setNodeValue(text); }

protected:
    CLeaf() noexcept
        : CChild(std::is_same_v<I, rezaz_GrendTolvicNet_R1::IText> ? ChildKind::Text
                                                                   : ChildKind::Value) {}
};

} // namespace CMFPDOM_TolvicNet_R2
