/*
 * Exercises the document node: the single child it can hold, its answers to the general node
 * calls, cloning, and its role as a factory for other nodes. Child edits are checked through both
 * the returned value and the links left behind, so a refused edit must leave the old child in
 * place. Factory results start without a parent and enter a tree only when appended.
 */
#include "DomTestSupport.h"

#include "dom/interfaces/IDocument.h"

#include <gtest/gtest.h>

namespace {

using namespace kovrin::test::dom;
namespace impl = CMFPDOM_TolvicNet_R2;

TEST(Document, HoldsOneChild) {
    const SmartPtr<IDocument> doc = newDocument();
    EXPECT_EQ(doc->getDocumentElement(), nullptr);
    const SmartPtr<IElement> e = element("e");
    doc->appendChild(e);
    EXPECT_EQ(doc->getDocumentElement(), e);
    EXPECT_EQ(e->getParentNode(), doc);
    EXPECT_EQ(codeOf([&] { doc->appendChild(element("f")); }), DOM_E_HIERARCHY_REQUEST);
    EXPECT_EQ(codeOf([&] { doc->insertBefore(element("f"), e); }), DOM_E_HIERARCHY_REQUEST);
    // Even naming the present child as the one to replace is refused while the document is
    // occupied; setDocumentElement is the call that swaps it.
    EXPECT_EQ(codeOf([&] { doc->replaceChild(element("f"), e); }), DOM_E_HIERARCHY_REQUEST);
    EXPECT_EQ(doc->getDocumentElement(), e);
    doc->removeChild(e);
    // With the document empty, the same call gets past the occupancy rule and fails because e is
    // no longer a child.
    EXPECT_EQ(codeOf([&] { doc->replaceChild(element("f"), e); }), DOM_E_NOT_FOUND);
}

TEST(Document, SetDocumentElementExchangesTheChild) {
    const SmartPtr<IDocument> doc = newDocument();
    const SmartPtr<IElement> e1 = element("e1");
    const SmartPtr<IElement> e2 = element("e2");
    // The answer is the element that was displaced, or null when there was none. Passing null just
    // empties the document.
    EXPECT_EQ(doc->setDocumentElement(e1), nullptr);
    EXPECT_EQ(doc->setDocumentElement(e2), e1);
    EXPECT_EQ(childNames(doc), "e2");
    EXPECT_EQ(e1->getParentNode(), nullptr);
    EXPECT_EQ(doc->setDocumentElement(nullptr), e2);
    EXPECT_FALSE(doc->hasChildNodes());
}

TEST(Document, ChildThatIsNotAnElement) {
    const SmartPtr<IDocument> doc = newDocument();
    doc->appendChild(text("t"));
    // The single place may be taken by a text node, which counts as a child but not as the
    // document element.
    EXPECT_EQ(doc->getDocumentElement(), nullptr);
    EXPECT_EQ(doc->getText(), std::string("t"));
    doc->setText(DOMString("u"));
    EXPECT_EQ(doc->getText(), std::string("u"));
}

TEST(Document, OwnAnswers) {
    const SmartPtr<IDocument> doc = newDocument();
    EXPECT_EQ(doc->getNodeName(), std::string("#document"));
    EXPECT_EQ(doc->getNodeType(), DOCUMENT_NODE);
    EXPECT_EQ(doc->getOwnerDocument(), nullptr);
    EXPECT_EQ(doc->getLocalName(), std::string(""));
    // A prefix set on a document is dropped silently, whereas setting a node value throws.
    doc->setPrefix(DOMString("p"));
    EXPECT_EQ(doc->getPrefix(), std::string(""));
    EXPECT_EQ(codeOf([&] { doc->setNodeValue(DOMString("v")); }), DOM_E_NO_MODIFICATION_ALLOWED);
    EXPECT_EQ(doc->getXml(), std::string(""));
    EXPECT_EQ(doc->getText(), std::string(""));
    std::ostringstream out;
    doc->writeXml(out);
    EXPECT_EQ(out.str(), "");
}

TEST(Document, DeepCloneCopiesTheChild) {
    const SmartPtr<IDocument> doc = newDocument();
    doc->appendChild(element("e"));
    doc->getFirstChild()->appendChild(text("t"));
    const SmartPtr<IDocument> deep(doc->cloneNode(true));
    EXPECT_EQ(deep->getDocumentElement()->getText(), std::string("t"));
    // The copy must have its own element; sharing the original's would give one node two parents.
    EXPECT_NE(deep->getDocumentElement(), doc->getDocumentElement());
    EXPECT_FALSE(doc->cloneNode(false)->hasChildNodes());
}

TEST(Document, CreatedNodesAreDetached) {
    const SmartPtr<IDocument> doc = newDocument();
    const SmartPtr<IElement> e = doc->createElement(DOMString("e"));
    // The one reference is e itself: the document keeps none to the nodes it creates.
    EXPECT_EQ(e->getRefCount(), 1);
    EXPECT_EQ(e->getParentNode(), nullptr);
    EXPECT_FALSE(doc->hasChildNodes());
}

TEST(CreateNode, ByTypeName) {
    const SmartPtr<IDocument> doc = newDocument();
    // The arguments are type name, node name and namespace URI. An empty URI gives a node without
    // a namespace.
    const SmartPtr<INode> plain =
        doc->createNode(DOMString("element"), DOMString("a"), DOMString(""));
    EXPECT_EQ(plain->getNodeType(), ELEMENT_NODE);
    EXPECT_EQ(plain->getNamespaceURI(), std::string(""));
    const SmartPtr<INode> qualified =
        doc->createNode(DOMString("element"), DOMString("p:a"), DOMString("urn"));
    EXPECT_EQ(qualified->getPrefix(), std::string("p"));
    EXPECT_EQ(qualified->getLocalName(), std::string("a"));
    EXPECT_EQ(qualified->getNamespaceURI(), std::string("urn"));
    const SmartPtr<INode> attr =
        doc->createNode(DOMString("attribute"), DOMString("p:a"), DOMString("urn"));
    EXPECT_EQ(attr->getNodeType(), ATTRIBUTE_NODE);
    EXPECT_EQ(attr->getNamespaceURI(), std::string("urn"));
    // For text the second argument becomes the value, not a name, and the URI plays no part in it.
    const SmartPtr<INode> t =
        doc->createNode(DOMString("text"), DOMString("hello"), DOMString("u"));
    EXPECT_EQ(t->getNodeValue(), std::string("hello"));
    // A type name that is not supported gives null rather than an exception.
    EXPECT_EQ(doc->createNode(DOMString("comment"), DOMString("c"), DOMString("")), nullptr);
    // A prefix needs a URI to stand for, so p:a with an empty one is refused.
    EXPECT_EQ(
        codeOf([&] { doc->createNode(DOMString("element"), DOMString("p:a"), DOMString("")); }),
        DOM_E_NAMESPACE);
}

TEST(CreateDocument, StoresANewDocument) {
    SmartPtr<ISmartPtr> out;
    EXPECT_EQ(impl::createDocument(out), S_OK);
    const SmartPtr<IDocument> doc(out);
    ASSERT_TRUE(doc);
    // out and doc each hold one reference to the same object, so creation itself leaves none over.
    EXPECT_EQ(doc->getRefCount(), 2);
}

} // namespace
