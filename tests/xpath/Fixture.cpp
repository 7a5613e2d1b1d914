#include "tests/xpath/Fixture.h"

#include "dom/CDocument.h"

namespace kovrin::test::xpath {

using namespace rezaz_GrendTolvicNet_R1;

namespace {

// Integer and float nodes have no text form: num and flt get theirs after
// the load.
const char* const kMediaList = "<list kind='media'>"
                               "<item id='1'>alpha</item>"
                               "<item id='2'><name>beta</name><value>7</value></item>"
                               "<m:item xmlns:m='urn:m' id='3'>gamma</m:item>"
                               "<long>twenty-one bytes text</long>"
                               "<other>twenty-one bytes text</other>"
                               "<near>twenty-one bytes texu</near>"
                               "<num/><flt/>"
                               "<signed>+5</signed><padded>5  </padded><spaced> 5</spaced>"
                               "</list>";

SmartPtr<INode> child(const SmartPtr<INode>& parent, const char* name) {
    SmartPtr<INode> node = parent->getFirstChild();
    while (node && node->getNodeName() != name)
        node = node->getNextSibling();
    return node;
}

} // namespace

SmartPtr<IDocument> mediaList() {
    SmartPtr<IDocument> document = CMFPDOM_TolvicNet_R2::CDocument::create();
    // The load answers the list alone; it goes into a document of its own.
    // Whitespace is kept: the padded texts are part of the list.
    const SmartPtr<INode> list =
        document->appendChild(document->loadXmlString(DOMString(kMediaList), true));
    child(list, "num")->appendChild(document->createIntegerNode(5));
    child(list, "flt")->appendChild(document->createFloatNode(2.5));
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
