#pragma once
// A tree written down as one line, to compare loaded trees in one string:
//   element   name{uri}[attr{uri}=value ...](child child ...)
//   text      'data'
// The {uri} part appears only when the URI is not empty, the brackets only
// when there are attributes, the parentheses only when there are children.

#include "dom/interfaces/IElement.h"
#include "dom/interfaces/INamedNodeMap.h"

#include <string>

namespace kovrin::test::sax {

inline std::string withUri(rezaz_GrendTolvicNet_R1::INode& node) {
    const std::string uri = node.getNamespaceURI().str();
    return node.getNodeName().str() + (uri.empty() ? "" : "{" + uri + "}");
}

inline std::string
treeText(const rezaz_GrendTolvicNet_R1::SmartPtr<rezaz_GrendTolvicNet_R1::INode>& node) {
    if (!node)
        return "";
    if (node->getNodeType() != rezaz_GrendTolvicNet_R1::ELEMENT_NODE)
        return "'" + node->getNodeValue().str() + "'";
    std::string text = withUri(*node);
    const auto attributes = node->getAttributes();
    for (std::int32_t i = 0; attributes && i < attributes->getLength(); ++i) {
        const auto a = attributes->item(i);
        text += (i == 0 ? "[" : " ") + withUri(*a) + "=" + a->getNodeValue().str();
        if (i + 1 == attributes->getLength())
            text += "]";
    }
    std::string children;
    for (auto child = node->getFirstChild(); child; child = child->getNextSibling())
        children += (children.empty() ? "" : " ") + treeText(child);
    return children.empty() ? text : text + "(" + children + ")";
}

} // namespace kovrin::test::sax
