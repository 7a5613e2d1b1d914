#include "dom/CNode.h"

#include "dom/CDocument.h"
#include "dom/CElement.h"
#include "dom/CText.h"
#include "dom/CValueNodes.h"
#include "dom/ChildParts.h"
#include "dom/StringValue.h"
#include "dom/TextConversion.h"
#include "dom/interfaces/INodeList.h"

#include <utility>
#include <vector>

namespace CMFPDOM_TolvicNet_R2 {

namespace hr = rezaz_GrendTolvicNet_R1;
using hr::DOMString;
using hr::INode;
using hr::SmartPtr;

namespace {

// Appends the string value of parent's children. Elements below are walked
// here with a stack of their own rather than through their getText, so a
// deep tree never becomes a deep recursion.
void appendStringValue(CParent& parent, DOMString& text) {
    std::vector<std::pair<ChildList::iterator, ChildList::iterator>> walk;
    walk.emplace_back(parent.getChildList().begin(), parent.getChildList().end());
    while (!walk.empty()) {
        auto& [next, end] = walk.back();
        if (next == end) {
            walk.pop_back();
            continue;
        }
        const ChildEntry& child = *next++;
        CParent* element =
            child.node()->getNodeType() == hr::ELEMENT_NODE ? child.link()->parentPart() : nullptr;
        if (element)
            walk.emplace_back(element->getChildList().begin(), element->getChildList().end());
        else
            text += child.node()->getText();
    }
}

// Removes the trailing run of text children that setText replaces.
void removeTrailingTexts(INode& node) {
    for (SmartPtr<INode> last = node.getLastChild(); SmartPtr<hr::IText>(last);
         last = node.getLastChild())
        node.removeChild(last);
}

} // namespace

namespace nodeAnswers {

SmartPtr<hr::IDocument> ownerDocument() {
    return CDocument::create();
}

DOMString text(INode& node) {
    // Most elements hold one text node, whose text is the answer as it is.
    if (const auto inPlace = stringValueInPlace(&node))
        return DOMString(*inPlace);
    DOMString text;
    if (CParent* self = asParent(&node)) {
        appendStringValue(*self, text);
    } else if (const SmartPtr<hr::INodeList> children = node.getChildNodes()) {
        for (const SmartPtr<INode> child : *children)
            text += child->getText();
    }
    return text;
}

SmartPtr<INode> setText(INode& node, const DOMString& text) {
    removeTrailingTexts(node);
    if (!text.empty())
        node.appendChild(CText::create(text));
    return SmartPtr<INode>(&node);
}

std::int32_t textAsLong(INode& node) {
    return CMFPDOM_TolvicNet_R2::textAsLong(node.getText());
}

SmartPtr<INode> setTextAsLong(INode& node, std::int32_t value) {
    removeTrailingTexts(node);
    node.appendChild(CIntegerNode::create(value));
    return SmartPtr<INode>(&node);
}

} // namespace nodeAnswers

} // namespace CMFPDOM_TolvicNet_R2
