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

} // namespace

SmartPtr<hr::INamedNodeMap> CNode::getAttributes() {
    return nullptr;
}

SmartPtr<hr::IDocument> CNode::getOwnerDocument() {
    return CDocument::create();
}

DOMString CNode::getText() {
    // Most elements hold one text node, whose text is the answer as it is.
    if (const auto inPlace = stringValueInPlace(this))
        return DOMString(*inPlace);
    DOMString text;
    if (CParent* self = asParent(this)) {
        appendStringValue(*self, text);
    } else if (const SmartPtr<hr::INodeList> children = getChildNodes()) {
        for (const SmartPtr<INode> child : *children)
            text += child->getText();
    }
    return text;
}

void CNode::removeTrailingTexts() {
    for (SmartPtr<INode> last = getLastChild(); SmartPtr<hr::IText>(last); last = getLastChild())
        removeChild(last);
}

SmartPtr<INode> CNode::setText(const DOMString& text) {
    removeTrailingTexts();
    if (!text.empty())
        appendChild(CText::create(text));
    return SmartPtr<INode>(this);
}

std::int32_t CNode::getTextAsLong() {
    return textAsLong(getText());
}

SmartPtr<INode> CNode::setTextAsLong(std::int32_t value) {
    removeTrailingTexts();
    appendChild(CIntegerNode::create(value));
    return SmartPtr<INode>(this);
}

} // namespace CMFPDOM_TolvicNet_R2
