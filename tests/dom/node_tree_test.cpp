/*
 * Moves, replaces and removes nodes in a small tree, then checks how names are split and which
 * changes an element refuses. A parent holds a count on its children, while the links to parents
 * and siblings add none, so a node lives only as long as its parent or a test pointer holds it.
 * The SmallTree fixture keeps a pointer to each of its nodes, which lets the tests look at them
 * after they have left the tree. childNames shows the order of the children and codeOf the error
 * code thrown, so the error tests can check both the code and the tree left behind.
 */
#include "DomTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace kovrin::test::dom;

// a holds b, c, d; b holds e.
class SmallTree : public testing::Test {
protected:
    // googletest builds a new fixture for each test, so a test may take the tree apart. b, c and d
    // are read back by navigation, as the loop keeps no pointers; e is held before it is appended.
    void SetUp() override {
        for (const char* name : {"b", "c", "d"})
            a->appendChild(element(name));
        b = SmartPtr<IElement>(a->getFirstChild());
        c = SmartPtr<IElement>(b->getNextSibling());
        d = SmartPtr<IElement>(a->getLastChild());
        e = element("e");
        b->appendChild(e);
    }

    SmartPtr<IElement> a = element("a");
    SmartPtr<IElement> b, c, d, e;
};

TEST_F(SmallTree, NavigatesParentsAndSiblings) {
    EXPECT_EQ(childNames(a), "b c d");
    EXPECT_EQ(c->getParentNode(), a);
    EXPECT_EQ(c->getPreviousSibling(), b);
    EXPECT_EQ(c->getNextSibling(), d);
    EXPECT_EQ(b->getPreviousSibling(), nullptr);
    EXPECT_EQ(d->getNextSibling(), nullptr);
    EXPECT_EQ(a->getParentNode(), nullptr);
    EXPECT_TRUE(a->hasChildNodes());
    EXPECT_FALSE(c->hasChildNodes());
    const SmartPtr<INodeList> children = a->getChildNodes();
    ASSERT_EQ(children->getLength(), 3);
    EXPECT_EQ(children->item(1), c);
    // Valid indexes here run from 0 to 2; one on either side answers null instead of throwing.
    EXPECT_EQ(children->item(-1), nullptr);
    EXPECT_EQ(children->item(3), nullptr);
}

TEST_F(SmallTree, InsertBeforeNullAppendsAndNullChildChangesNothing) {
    const SmartPtr<IElement> x = element("x");
    // insertBefore answers the child it was handed, so a null child gives null.
    EXPECT_EQ(a->insertBefore(x, nullptr), x);
    EXPECT_EQ(a->insertBefore(nullptr, c), nullptr);
    EXPECT_EQ(childNames(a), "b c d x");
}

TEST_F(SmallTree, MovingAChildWithinItsParent) {
    // d is taken out of its old place before it goes in ahead of b, so the parent still has three
    // children.
    a->insertBefore(d, b);
    EXPECT_EQ(childNames(a), "d b c");
    EXPECT_EQ(d->getParentNode(), a);
}

TEST_F(SmallTree, MovingANodeDetachesItFromItsFormerParent) {
    c->appendChild(e);
    EXPECT_EQ(childNames(b), "");
    EXPECT_EQ(e->getParentNode(), c);
}

TEST_F(SmallTree, ReplaceChildAnswersTheOldChildDetached) {
    const SmartPtr<IElement> x = element("x");
    // x takes the place of c, and c comes back with its parent and sibling links cleared.
    EXPECT_EQ(a->replaceChild(x, c), c);
    EXPECT_EQ(childNames(a), "b x d");
    EXPECT_EQ(c->getParentNode(), nullptr);
    EXPECT_EQ(c->getNextSibling(), nullptr);
}

TEST_F(SmallTree, HierarchyErrorsChangeNothing) {
    // The first two would close a cycle: e lies below a, and b would hold itself. A document can
    // be neither a child nor a reference child here. A null child to remove is a hierarchy error,
    // whereas e, a grandchild of a, is merely not found.
    EXPECT_EQ(codeOf([&] { e->appendChild(a); }), DOM_E_HIERARCHY_REQUEST);
    EXPECT_EQ(codeOf([&] { b->appendChild(b); }), DOM_E_HIERARCHY_REQUEST);
    EXPECT_EQ(codeOf([&] { a->appendChild(newDocument()); }), DOM_E_HIERARCHY_REQUEST);
    EXPECT_EQ(codeOf([&] { a->insertBefore(element("x"), newDocument()); }),
              DOM_E_HIERARCHY_REQUEST);
    EXPECT_EQ(codeOf([&] { a->removeChild(nullptr); }), DOM_E_HIERARCHY_REQUEST);
    EXPECT_EQ(codeOf([&] { a->removeChild(e); }), DOM_E_NOT_FOUND);
    // These refusals come before a node is moved, unlike the reference child errors in the tests
    // below.
    EXPECT_EQ(childNames(a), "b c d");
    EXPECT_EQ(childNames(b), "e");
    EXPECT_EQ(a->getParentNode(), nullptr);
}

TEST_F(SmallTree, ForeignReferenceChildFailsAfterTheMoveHasDetached) {
    // e leaves b before the reference child is found to belong elsewhere.
    EXPECT_EQ(codeOf([&] { c->insertBefore(e, d); }), DOM_E_NOT_FOUND);
    // e ends up in neither parent and is kept alive by the fixture's pointer alone, so a caller
    // that catches the error must put it back itself.
    EXPECT_EQ(e->getParentNode(), nullptr);
    EXPECT_EQ(childNames(b), "");
    EXPECT_EQ(childNames(c), "");
}

TEST_F(SmallTree, ChildAsItsOwnReferenceIsLeftDetached) {
    // c is detached first, and so is no longer a child of a when it is looked up as the reference.
    EXPECT_EQ(codeOf([&] { a->insertBefore(c, c); }), DOM_E_NOT_FOUND);
    EXPECT_EQ(c->getParentNode(), nullptr);
    EXPECT_EQ(childNames(a), "b d");
}

TEST_F(SmallTree, ChildrenOutliveTheirParentDetached) {
    // Drops the only count on a. Its children lose their links but live on through the fixture,
    // and b, still alive, keeps e.
    a = nullptr;
    EXPECT_EQ(c->getParentNode(), nullptr);
    EXPECT_EQ(c->getPreviousSibling(), nullptr);
    EXPECT_EQ(c->getNextSibling(), nullptr);
    EXPECT_EQ(e->getParentNode(), b);
    EXPECT_EQ(c->getRefCount(), 1);
}

TEST_F(SmallTree, ChildListIsASnapshot) {
    const SmartPtr<INodeList> children = a->getChildNodes();
    a->removeChild(c);
    a = nullptr;
    // The list holds pointers of its own, so c stays at index 1 after its removal and after the
    // parent is gone.
    EXPECT_EQ(children->item(1), c);
    EXPECT_EQ(children->getLength(), 3);
    int seen = 0;
    for (SmartPtr<INode> child : *children)
        seen += child ? 1 : 0;
    EXPECT_EQ(seen, 3);
}

TEST_F(SmallTree, CountsReturnToTheirStart) {
    const SmartPtr<IElement> x = element("x");
    a->appendChild(x);
    EXPECT_EQ(x->getRefCount(), 2);
    // The answers are thrown away on purpose: the temporaries must give back the counts they took.
    x->getParentNode();
    x->getNextSibling();
    a->getChildNodes();
    a->getText();
    a->removeChild(x);
    EXPECT_EQ(x->getRefCount(), 1);
    EXPECT_EQ(a->getRefCount(), 1);
    // One count is the fixture's pointer, the other the parent's.
    EXPECT_EQ(c->getRefCount(), 2);
}

// The first two fields are the input, the other three the expected answers.
struct NameCase {
    std::string qualifiedName, uri, prefix, localName, nodeName;
};

class QualifiedNames : public testing::TestWithParam<NameCase> {};

TEST_P(QualifiedNames, SplitAtTheFirstColon) {
    const NameCase& c = GetParam();
    const SmartPtr<IElement> node = element(c.qualifiedName, c.uri);
    EXPECT_EQ(node->getPrefix(), c.prefix);
    EXPECT_EQ(node->getLocalName(), c.localName);
    EXPECT_EQ(node->getNodeName(), c.nodeName);
    EXPECT_EQ(node->getNamespaceURI(), c.uri);
}

// The node name is put together from the parts, with a colon only if the prefix is not empty: ":x"
// becomes "x", while "p:" keeps its colon before an empty local name.
INSTANTIATE_TEST_SUITE_P(Names, QualifiedNames,
                         testing::Values(NameCase{"a", "", "", "a", "a"},
                                         NameCase{"a:b:c", "urn:x", "a", "b:c", "a:b:c"},
                                         NameCase{":x", "urn:x", "", "x", "x"},
                                         NameCase{"p:", "urn:x", "p", "", "p:"}));

TEST(QualifiedNamesRejected, PrefixWithoutNamespace) {
    EXPECT_EQ(codeOf([] { element("p:x"); }), DOM_E_NAMESPACE);
    // createAttribute takes no URI, so a prefixed name cannot succeed. createAttributeNS refuses
    // the reverse, a namespace without a prefix, since a default namespace does not apply to
    // attributes.
    EXPECT_EQ(codeOf([] { newDocument()->createAttribute(DOMString("p:x")); }), DOM_E_NAMESPACE);
    EXPECT_EQ(codeOf([] { newDocument()->createAttributeNS(DOMString("urn:x"), DOMString("x")); }),
              DOM_E_NAMESPACE);
}

TEST(SetPrefix, IsStoredWithoutCheck) {
    const SmartPtr<IElement> e = element("a");
    // Creating "p:a" without a namespace would throw; setting the prefix afterwards is let
    // through, and the namespace stays empty.
    e->setPrefix(DOMString("p"));
    EXPECT_EQ(e->getNodeName(), std::string("p:a"));
    EXPECT_EQ(e->getNamespaceURI(), std::string(""));
}

TEST(ElementValue, IsEmptyAndCannotBeSet) {
    const SmartPtr<IElement> e = element("a");
    EXPECT_EQ(e->getNodeValue(), std::string(""));
    EXPECT_EQ(codeOf([&] { e->setNodeValue(DOMString("x")); }), DOM_E_NO_MODIFICATION_ALLOWED);
    EXPECT_EQ(e->getNodeType(), ELEMENT_NODE);
    EXPECT_FALSE(e->getReservedFlag());
    EXPECT_TRUE(e->getOwnerDocument());
    // The element has an owner document but was not appended to it, so the document has no root.
    EXPECT_EQ(e->getOwnerDocument()->getDocumentElement(), nullptr);
}

} // namespace
