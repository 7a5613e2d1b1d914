#include "tests/xpath/Fixture.h"

#include "dom/CDocument.h"

namespace kovrin::test::xpath {

using namespace rezaz_GrendTolvicNet_R1;

namespace {

SmartPtr<IElement> element(const SmartPtr<IDocument>& document, const SmartPtr<INode>& parent,
                           const char* name, const char* text = nullptr) {
    SmartPtr<IElement> made = document->createElement(DOMString(name));
    if (text)
        made->appendChild(document->createTextNode(DOMString(text)));
    parent->appendChild(made);
    return made;
}

} // namespace

SmartPtr<IDocument> mediaList() {
    SmartPtr<IDocument> document = CMFPDOM_TolvicNet_R2::CDocument::create();
    SmartPtr<IElement> list = element(document, document, "list");
    list->setAttribute(DOMString("kind"), DOMString("media"));
    element(document, list, "item", "alpha")->setAttribute(DOMString("id"), DOMString("1"));
    SmartPtr<IElement> second = element(document, list, "item");
    second->setAttribute(DOMString("id"), DOMString("2"));
    element(document, second, "name", "beta");
    element(document, second, "value", "7");
    SmartPtr<IElement> third = document->createElementNS(DOMString("urn:m"), DOMString("m:item"));
    third->appendChild(document->createTextNode(DOMString("gamma")));
    third->setAttribute(DOMString("id"), DOMString("3"));
    list->appendChild(third);
    element(document, list, "long", "twenty-one bytes text");
    element(document, list, "other", "twenty-one bytes text");
    element(document, list, "near", "twenty-one bytes texu");
    element(document, list, "num")->appendChild(document->createIntegerNode(5));
    element(document, list, "flt")->appendChild(document->createFloatNode(2.5));
    element(document, list, "signed", "+5");
    element(document, list, "padded", "5  ");
    element(document, list, "spaced", " 5");
    return document;
}

std::string label(INode* node) {
    switch (node->getNodeType()) {
    case DOCUMENT_NODE:
        return "#document";
    case ATTRIBUTE_NODE:
        return "@" + node->getNodeName().str() + "=" + node->getNodeValue().str();
    case TEXT_NODE:
        return "text:" + node->getText().str();
    default:
        break;
    }
    std::string text = node->getNodeName().str();
    if (SmartPtr<IElement> e{SmartPtr<INode>(node)}) {
        const DOMString id = e->getAttribute(DOMString("id"));
        if (!id.empty())
            text += "#" + id.str();
    }
    return text;
}

} // namespace kovrin::test::xpath
