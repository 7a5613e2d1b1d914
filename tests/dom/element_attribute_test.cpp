/*
 * Exercises attributes, their values, clones, lookup by tag name and the namespace rules through
 * the object model's interfaces. The helpers build each node in a document of its own, so the
 * tests combine nodes from different documents throughout. An edit is read back from several
 * sides: the element, its attribute map, the node's owner or parent and, where ownership matters,
 * the reference count. Asking an element for its attributes can itself create the map, so the
 * order of reads matters in tests about elements without one.
 */
#include "DomTestSupport.h"

#include "dom/CElement.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace kovrin::test::dom;

// The attribute comes back without an owner element. Its value is set through setValue even when
// it is empty.
SmartPtr<IAttr> attribute(const std::string& name, const std::string& uri = "",
                          const std::string& value = "") {
    SmartPtr<IAttr> attr = newDocument()->createAttributeNS(DOMString(uri), DOMString(name));
    attr->setValue(DOMString(value));
    return attr;
}

// The attributes' qualified names in map order, joined by blanks.
std::string attributeNames(const SmartPtr<IElement>& e) {
    std::string names;
    // getAttributes gives the element a map if it had none, so this helper must not run before a
    // check that depends on the map being absent.
    for (SmartPtr<INode> attr : *e->getAttributes())
        names += (names.empty() ? "" : " ") + attr->getNodeName().str();
    return names;
}

TEST(Attributes, AbsentUntilNeeded) {
    const SmartPtr<IElement> e = element("e");
    EXPECT_EQ(e->getAttribute(DOMString("a")), std::string(""));
    EXPECT_EQ(e->getAttributeNode(DOMString("a")), nullptr);
    EXPECT_EQ(codeOf([&] { e->removeAttribute(DOMString("a")); }), DOM_E_NOT_FOUND);
    // Neither the reads nor the failed removal above may create a map, so this has to be checked
    // before getAttributes, which does. From then on the element answers the same map each time.
    EXPECT_EQ(dynamic_cast<CMFPDOM_TolvicNet_R2::CElement&>(*e).attributeMap(), nullptr);
    const SmartPtr<INamedNodeMap> map = e->getAttributes();
    EXPECT_EQ(map->getLength(), 0);
    EXPECT_EQ(e->getAttributes(), map);
}

TEST(Attributes, SetReplacesByNameAndEnumeratesInByteOrder) {
    const SmartPtr<IElement> e = element("e");
    for (const char* name : {"z", "a", "m", "B"})
        e->setAttribute(DOMString(name), DOMString("1"));
    e->setAttribute(DOMString("a"), DOMString("2"));
    // The order is that of the bytes, so the capital B (0x42) comes before a (0x61). Setting "a" a
    // second time changed its value and added no entry.
    EXPECT_EQ(attributeNames(e), "B a m z");
    EXPECT_EQ(e->getAttribute(DOMString("a")), std::string("2"));
    const SmartPtr<INamedNodeMap> map = e->getAttributes();
    EXPECT_EQ(map->item(1)->getNodeName(), std::string("a"));
    // With four entries the valid indexes are 0 to 3; an index past the end or below zero answers
    // null and does not throw.
    EXPECT_EQ(map->item(4), nullptr);
    EXPECT_EQ(map->item(-1), nullptr);
    e->removeAttribute(DOMString("m"));
    EXPECT_EQ(attributeNames(e), "B a z");
}

// Reads by index in any order, between edits that add, replace and remove
// entries, answer what a walk from the first entry finds.
TEST(Attributes, ReadsByIndexFollowEveryEdit) {
    const SmartPtr<IElement> e = element("e");
    const SmartPtr<INamedNodeMap> map = e->getAttributes();
    std::vector<std::string> names;
    // The names vector mirrors the map and must be edited along with it. A failed ASSERT leaves
    // only this lambda, and the test goes on with its next step.
    const auto expectReads = [&](std::initializer_list<int> order) {
        for (int i : order) {
            const SmartPtr<INode> read = map->item(i);
            ASSERT_TRUE(read) << i;
            EXPECT_EQ(read->getNodeName().str(), names[i]) << i;
        }
    };
    for (int i = 0; i < 12; ++i) {
        // The names run from a10 to a32 in steps of two. They all have two digits, so byte order
        // equals number order, and the gaps leave room for a15.
        names.push_back("a" + std::to_string(10 + 2 * i));
        e->setAttribute(DOMString(names.back()), DOMString("1"));
    }
    // The order mixes steps forward, steps back and jumps to either end, so an answer that
    // depended on the position of the read before it would show up.
    expectReads({0, 1, 2, 3, 11, 10, 5, 4, 6, 0, 7, 9, 8});
    e->setAttribute(DOMString("a15"), DOMString("1")); // between a14 and a16
    // a10, a12 and a14 come before a15, so it lands at index 3 and the last entry moves from 11 to
    // 12.
    names.insert(names.begin() + 3, "a15");
    expectReads({2, 3, 4, 12});
    e->setAttribute(DOMString("a15"), DOMString("2")); // replaced in place
    // A replacement keeps the entry at its index, so the names stay as they were and only the
    // value read below is new.
    expectReads({3, 4, 5});
    EXPECT_EQ(map->item(3)->getNodeValue(), std::string("2"));
    e->removeAttribute(DOMString("a12"));
    names.erase(names.begin() + 1);
    // Removing a12 shifts each later entry down by one. Twelve entries remain, so index 12 was
    // valid before the removal and must now answer null.
    expectReads({1, 2, 0, 11});
    EXPECT_EQ(map->item(12), nullptr);
    std::vector<std::string> walked;
    for (SmartPtr<INode> attr : *map)
        walked.push_back(attr->getNodeName().str());
    EXPECT_EQ(walked, names);
}

TEST(Attributes, PrefixedNameThroughSetAttributeHasNoNamespace) {
    EXPECT_EQ(codeOf([] { element("e")->setAttribute(DOMString("p:a"), DOMString("1")); }),
              DOM_E_NAMESPACE);
}

TEST(Attributes, ANodeBelongsToOneElementAtATime) {
    const SmartPtr<IElement> first = element("first");
    const SmartPtr<IElement> second = element("second");
    const SmartPtr<IAttr> attr = attribute("a", "", "v");
    // Null is the answer when no attribute of that name was replaced.
    EXPECT_EQ(first->setAttributeNode(attr), nullptr);
    EXPECT_EQ(attr->getOwnerElement(), first);
    EXPECT_EQ(codeOf([&] { second->setAttributeNode(attr); }), DOM_E_INUSE_ATTRIBUTE);
    // The check looks at whether the attribute has an owner, not at which one: even the element
    // that holds it refuses it a second time.
    EXPECT_EQ(codeOf([&] { first->setAttributeNode(attr); }), DOM_E_INUSE_ATTRIBUTE);
    // Removal through the map has to clear the owner as well, otherwise the second element would
    // refuse the attribute.
    EXPECT_EQ(first->getAttributes()->removeNamedItem(DOMString("a")), attr);
    EXPECT_EQ(attr->getOwnerElement(), nullptr);
    second->setAttributeNode(attr);
    EXPECT_EQ(second->getAttribute(DOMString("a")), std::string("v"));
}

TEST(Attributes, RemoveAttributeNodeFreesTheNode) {
    const SmartPtr<IElement> first = element("first");
    const SmartPtr<IAttr> attr = attribute("a");
    first->setAttributeNode(attr);
    EXPECT_EQ(first->removeAttributeNode(attr), attr);
    EXPECT_EQ(attr->getOwnerElement(), nullptr);
    EXPECT_EQ(first->getAttributes()->getLength(), 0);
    EXPECT_EQ(codeOf([&] { first->removeAttributeNode(attr); }), DOM_E_NOT_FOUND);
    // The element is a temporary and goes at the end of this statement. The count of 1 shows that
    // it gave its reference back and only this test's pointer is left.
    element("second")->setAttributeNode(attr);
    EXPECT_EQ(attr->getRefCount(), 1);
}

TEST(Attributes, ReplacedNodeIsAnsweredAndFreed) {
    const SmartPtr<IElement> e = element("e");
    const SmartPtr<IAttr> old = attribute("a", "", "1");
    e->setAttributeNode(old);
    // The caller gets the very node that was replaced, now without an owner, so it could be put
    // into another element.
    EXPECT_EQ(e->setAttributeNode(attribute("a", "", "2")), old);
    EXPECT_EQ(old->getOwnerElement(), nullptr);
    EXPECT_EQ(e->getAttribute(DOMString("a")), std::string("2"));
}

// An element keeps its first unprefixed attribute without a map until a map
// is needed; every answer must be the one a map gives. Each step runs on an
// element that holds its attribute so and on one that was given a map first.
TEST(Attributes, AnAttributeHeldWithoutAMapAnswersAsInAMap) {
    struct Pair {
        SmartPtr<IElement> held = element("e");
        SmartPtr<IElement> mapped = element("e");
        SmartPtr<IAttr> heldAttr = attribute("a", "", "v");
        SmartPtr<IAttr> mappedAttr = attribute("a", "", "v");
        // The map has to be made before the attribute is set, otherwise both elements would take
        // the same path and the comparison would prove nothing. The member initializers have
        // already run here, so the elements and attributes exist.
        Pair() {
            mapped->getAttributes();
            held->setAttributeNode(heldAttr);
            mapped->setAttributeNode(mappedAttr);
        }
    };
    // What an element and its attribute answer, as one line.
    const auto answers = [](const SmartPtr<IElement>& e, const SmartPtr<IAttr>& attr) {
        // The parts are the XML, the value under "a", the value under "p:a", the number of
        // attributes an XPath query finds, the ownership and the lookup by name. After the step
        // "same name" the line ends in "|free|other": the attribute has left and a different one
        // answers to its name.
        std::string line = e->getXml().str() + "|" + e->getAttribute(DOMString("a")).str() + "|" +
                           e->getAttribute(DOMString("p:a")).str() + "|" +
                           std::to_string(e->selectNodes(DOMString("@*"), nullptr)->getLength());
        line += attr->getOwnerElement() == e ? "|owned" : "|free";
        const SmartPtr<IAttr> found = e->getAttributeNode(DOMString("a"));
        return line + (found == attr ? "|found" : found ? "|other" : "|none");
    };
    using Step = std::function<HRESULT(const SmartPtr<IElement>&, const SmartPtr<IAttr>&)>;
    const std::vector<std::pair<const char*, Step>> steps = {
        {"nothing", [](auto&, auto&) { return S_OK; }},
        {"prefix", [](auto&, auto& a) { return codeOf([&] { a->setPrefix(DOMString("p")); }); }},
        {"second",
         [](auto& e, auto&) { return codeOf([&] { e->setAttributeNode(attribute("b")); }); }},
        {"same name",
         [](auto& e, auto&) { return codeOf([&] { e->setAttributeNode(attribute("a")); }); }},
        {"again", [](auto& e, auto& a) { return codeOf([&] { e->setAttributeNode(a); }); }},
        {"elsewhere",
         [](auto&, auto& a) { return codeOf([&] { element("f")->setAttributeNode(a); }); }},
        {"remove other",
         [](auto& e, auto&) { return codeOf([&] { e->removeAttribute(DOMString("b")); }); }},
        {"remove",
         [](auto& e, auto&) { return codeOf([&] { e->removeAttribute(DOMString("a")); }); }},
        {"remove node",
         [](auto& e, auto& a) { return codeOf([&] { e->removeAttributeNode(a); }); }},
        {"remove other node",
         [](auto& e, auto&) { return codeOf([&] { e->removeAttributeNode(attribute("a")); }); }},
        {"set value",
         [](auto& e, auto&) {
             return codeOf([&] { e->setAttribute(DOMString("a"), DOMString("w")); });
         }},
    };
    for (const auto& [name, step] : steps) {
        SCOPED_TRACE(name);
        Pair pair;
        // The result codes are compared with each other, not with a fixed value, so a step may
        // fail as long as it fails alike on both elements.
        EXPECT_EQ(step(pair.held, pair.heldAttr), step(pair.mapped, pair.mappedAttr));
        EXPECT_EQ(answers(pair.held, pair.heldAttr), answers(pair.mapped, pair.mappedAttr));
        // This comes after the answers because attributeNames makes a map for the held element,
        // which would end the state under test.
        EXPECT_EQ(attributeNames(pair.held), attributeNames(pair.mapped));
        // With both elements gone, the owner link must be cleared, and equal counts show that
        // holding an attribute without a map leaks no reference.
        pair.held = nullptr;
        pair.mapped = nullptr;
        EXPECT_EQ(pair.heldAttr->getOwnerElement(), nullptr);
        EXPECT_EQ(pair.heldAttr->getRefCount(), pair.mappedAttr->getRefCount());
    }
}

TEST(Attributes, OnlyAttributesGoIntoAMap) {
    // The element is a temporary, so the map is used here after its element has gone and must
    // still refuse a wrong node or null.
    const SmartPtr<INamedNodeMap> map = element("e")->getAttributes();
    EXPECT_EQ(codeOf([&] { map->setNamedItem(element("x")); }), DOM_E_HIERARCHY_REQUEST);
    EXPECT_EQ(codeOf([&] { map->setNamedItem(nullptr); }), DOM_E_HIERARCHY_REQUEST);
}

// An empty "present" means that the element starts without any attribute, which leaves the
// element's own prefix as the only thing to clash with.
struct ClashCase {
    std::string owner, ownerUri, present, presentUri, added, addedUri;
};

class NamespaceClashes : public testing::TestWithParam<ClashCase> {};

TEST_P(NamespaceClashes, AreRefusedAndChangeNothing) {
    const ClashCase& c = GetParam();
    const SmartPtr<IElement> e = element(c.owner, c.ownerUri);
    if (!c.present.empty())
        e->setAttributeNode(attribute(c.present, c.presentUri));
    const SmartPtr<IAttr> added = attribute(c.added, c.addedUri);
    EXPECT_EQ(codeOf([&] { e->setAttributeNode(added); }), DOM_E_NAMESPACE);
    // A refused attribute must stay free, and the count below shows that the attribute already
    // there was neither replaced nor joined by another.
    EXPECT_EQ(added->getOwnerElement(), nullptr);
    EXPECT_EQ(e->getAttributes()->getLength(), c.present.empty() ? 0 : 1);
}

// The cases are, in order: a prefixed name that is already present, one prefix for two URIs, two
// prefixes for the same URI and local name, and a prefix that the element itself binds to another
// URI.
INSTANTIATE_TEST_SUITE_P(Cases, NamespaceClashes,
                         testing::Values(ClashCase{"e", "", "x:a", "urn-1", "x:a", "urn-1"},
                                         ClashCase{"e", "", "x:a", "urn-1", "x:b", "urn-2"},
                                         ClashCase{"e", "", "x:a", "urn-1", "y:a", "urn-1"},
                                         ClashCase{"x:e", "urn-1", "", "", "x:a", "urn-2"}));

TEST(Attributes, PrefixedAttributesThatDoNotClash) {
    const SmartPtr<IElement> e = element("x:e", "urn-1");
    // The prefix x is shared with the element, which is allowed because the URI is the same. The
    // next one repeats the local name under another URI, and the last has no prefix at all, so
    // none of them clash.
    e->setAttributeNode(attribute("x:a", "urn-1"));
    e->setAttributeNode(attribute("y:a", "urn-2"));
    e->setAttributeNode(attribute("a"));
    EXPECT_EQ(attributeNames(e), "a x:a y:a");
}

TEST(Attributes, OwnerLinksAreClearedWhenTheirTargetGoes) {
    SmartPtr<IElement> e = element("e");
    e->setAttribute(DOMString("a"), DOMString("1"));
    const SmartPtr<IAttr> attr = e->getAttributeNode(DOMString("a"));
    SmartPtr<INamedNodeMap> map = e->getAttributes();
    // The map outlives its element here, because the test still holds it. The attribute stays in
    // that map but must no longer point to the element.
    e = nullptr;
    EXPECT_EQ(attr->getOwnerElement(), nullptr);
    // Without an element there is no element prefix to compare with, and the map still takes a
    // prefixed attribute.
    EXPECT_EQ(codeOf([&] { map->setNamedItem(attribute("x:b", "urn")); }), S_OK);
    map = nullptr;
    EXPECT_EQ(attr->getOwnerElement(), nullptr);
    // The map has given up its reference, so only the test's own pointer keeps the attribute
    // alive.
    EXPECT_EQ(attr->getRefCount(), 1);
}

TEST(AttributeValue, IsASingleTextNode) {
    const SmartPtr<IAttr> attr = attribute("a");
    attr->setValue(DOMString("one"));
    const SmartPtr<INode> value = attr->getFirstChild();
    // The conversion to IText gives null for a node of another kind, so this checks the type of
    // the value node.
    ASSERT_TRUE(SmartPtr<IText>(value));
    EXPECT_EQ(codeOf([&] { attr->appendChild(text("two")); }), DOM_E_HIERARCHY_REQUEST);
    attr->setValue(DOMString("three"));
    // setValue rewrites the existing text node and does not put a new one in its place, so a
    // pointer taken earlier sees the new text.
    EXPECT_EQ(value->getNodeValue(), std::string("three"));
    EXPECT_EQ(attr->getNodeValue(), std::string("three"));
    EXPECT_EQ(attr->getText(), std::string("three"));
    EXPECT_EQ(attr->getChildNodes()->getLength(), 1);
    EXPECT_EQ(attr->getParentNode(), nullptr);
    EXPECT_EQ(attr->getAttributes(), nullptr);
    EXPECT_EQ(attr->getNodeType(), ATTRIBUTE_NODE);
}

TEST(AttributeValue, ChildEdits) {
    const SmartPtr<IAttr> attr = newDocument()->createAttribute(DOMString("a"));
    EXPECT_FALSE(attr->hasChildNodes());
    EXPECT_EQ(attr->getChildNodes()->getLength(), 0);
    // An attribute without a value has no child to insert before, so the foreign reference node is
    // refused.
    EXPECT_EQ(codeOf([&] { attr->insertBefore(text("x"), text("y")); }), DOM_E_HIERARCHY_REQUEST);
    // A value node that is not text is accepted but not kept.
    attr->appendChild(newDocument()->createIntegerNode(5));
    EXPECT_FALSE(attr->hasChildNodes());
    const SmartPtr<IText> x = text("x");
    attr->appendChild(x);
    // Children are told apart by identity, not by content: another text node that also reads "x"
    // is not the child. The error differs from the DOM_E_NOT_FOUND that an element gives for a
    // foreign node.
    EXPECT_EQ(codeOf([&] { attr->removeChild(text("x")); }), DOM_E_HIERARCHY_REQUEST);
    EXPECT_EQ(attr->replaceChild(text("y"), x), x);
    EXPECT_EQ(attr->getValue(), std::string("y"));
    attr->removeChild(attr->getFirstChild());
    EXPECT_EQ(attr->getValue(), std::string(""));
    attr->setText(DOMString("z"));
    EXPECT_EQ(attr->getValue(), std::string("z"));
}

// A text node has one parent: an attribute that takes one as its value
// takes it out of where it was, and a value node put elsewhere leaves its
// attribute, so no edit reaches two places and no holder outlives another.
TEST(AttributeValue, MovesLikeAnyChild) {
    // Each destination knows how to build its holder and how to take the node. The lambdas capture
    // nothing, which is what lets them convert to plain function pointers.
    struct Destination {
        const char* what;
        SmartPtr<INode> (*make)();
        void (*take)(const SmartPtr<INode>& to, const SmartPtr<INode>& t);
    };
    const Destination destinations[] = {
        {"appended to an attribute",
         [] { return SmartPtr<INode>(newDocument()->createAttribute(DOMString("d"))); },
         [](const SmartPtr<INode>& to, const SmartPtr<INode>& t) { to->appendChild(t); }},
        {"replacing an attribute's value",
         [] { return SmartPtr<INode>(attribute("d", "", "old")); },
         [](const SmartPtr<INode>& to, const SmartPtr<INode>& t) {
             to->replaceChild(t, to->getFirstChild());
         }},
        {"appended to an element", [] { return SmartPtr<INode>(element("d")); },
         [](const SmartPtr<INode>& to, const SmartPtr<INode>& t) { to->appendChild(t); }},
    };
    // Two sources and three destinations make six moves. The source is either an element with a
    // text child or an attribute whose value is that text.
    for (const bool fromAttribute : {false, true}) {
        for (const Destination& d : destinations) {
            SCOPED_TRACE(std::string(fromAttribute ? "value " : "child ") + d.what);
            SmartPtr<INode> from = fromAttribute ? SmartPtr<INode>(attribute("s", "", "t"))
                                                 : SmartPtr<INode>(element("s"));
            if (!fromAttribute)
                from->appendChild(text("t"));
            const SmartPtr<INode> t = from->getFirstChild();
            SmartPtr<INode> to = d.make();
            d.take(to, t);
            EXPECT_FALSE(from->hasChildNodes());
            EXPECT_EQ(to->getFirstChild(), t);
            EXPECT_EQ(to->getChildNodes()->getLength(), 1);
            EXPECT_EQ(t->getParentNode(), to);
            // Writing to both sides after the move shows that they share no node: the source must
            // get a fresh text while the moved node keeps its own "u".
            from->setText(DOMString("fresh"));
            t->setNodeValue(DOMString("u"));
            EXPECT_EQ(from->getText(), std::string("fresh"));
            EXPECT_EQ(to->getText(), std::string("u"));
            from = nullptr;
            to = nullptr;
            // Once both holders are gone, no parent link may dangle, and the count of 1 shows that
            // neither of them kept a reference.
            EXPECT_EQ(t->getParentNode(), nullptr);
            EXPECT_EQ(t->getRefCount(), 1);
        }
    }
}

TEST(AttributeValue, OutlivesItsAttributeDetached) {
    SmartPtr<IAttr> attr = attribute("a", "", "v");
    const SmartPtr<INode> value = attr->getFirstChild();
    EXPECT_EQ(value->getParentNode(), attr);
    EXPECT_EQ(value->getNextSibling(), nullptr);
    EXPECT_EQ(value->getPreviousSibling(), nullptr);
    // The node has a parent, but not this one, so the element refuses to remove it and the
    // attribute keeps its value.
    EXPECT_EQ(codeOf([&] { element("e")->removeChild(value); }), DOM_E_NOT_FOUND);
    attr = nullptr;
    // The value is kept alive by the test alone. The attribute has to clear the parent link on its
    // way out, while the text stays readable.
    EXPECT_EQ(value->getParentNode(), nullptr);
    EXPECT_EQ(value->getNodeValue(), std::string("v"));
    EXPECT_EQ(value->getRefCount(), 1);
}

TEST(AttributeClone, CopiesTheValueOnlyWhenDeep) {
    const SmartPtr<IAttr> attr = attribute("p:a", "urn", "v");
    const SmartPtr<IAttr> deep(attr->cloneNode(true));
    const SmartPtr<IAttr> shallow(attr->cloneNode(false));
    EXPECT_EQ(deep->getNodeName(), std::string("p:a"));
    EXPECT_EQ(deep->getNamespaceURI(), std::string("urn"));
    EXPECT_EQ(deep->getValue(), std::string("v"));
    EXPECT_FALSE(shallow->hasChildNodes());
    EXPECT_EQ(deep->getOwnerElement(), nullptr);
}

TEST(ElementsByTagName, LooksAtDirectChildrenOnly) {
    const SmartPtr<IElement> e = element("e");
    const SmartPtr<IElement> b = element("b");
    e->appendChild(b);
    e->appendChild(text("t"));
    e->appendChild(element("c"));
    e->appendChild(element("b"));
    b->appendChild(element("b"));
    // The star matches elements only: b, c and the second b make three, and the text node is
    // skipped. The b nested inside the first b is not a direct child, so it is missing here and
    // from the two found by name.
    EXPECT_EQ(e->getElementsByTagName(DOMString("*"))->getLength(), 3);
    const SmartPtr<INodeList> bs = e->getElementsByTagName(DOMString("b"));
    EXPECT_EQ(bs->getLength(), 2);
    EXPECT_EQ(bs->item(0), b);
    // Names are compared with regard to case.
    EXPECT_EQ(e->getElementsByTagName(DOMString("B"))->getLength(), 0);
}

TEST(ElementClone, CopiesChildrenDeeplyButNoAttributes) {
    const SmartPtr<IElement> e = element("e");
    e->setAttribute(DOMString("a"), DOMString("1"));
    const SmartPtr<IElement> b = element("b");
    e->appendChild(b);
    b->appendChild(text("x"));
    e->appendChild(newDocument()->createIntegerNode(7));
    const SmartPtr<IElement> deep(e->cloneNode(true));
    EXPECT_EQ(deep->getNodeName(), std::string("e"));
    EXPECT_EQ(deep->getAttributes()->getLength(), 0);
    // The helper shows the element by its name and the integer node by its text, hence "b 7". The
    // text of the whole copy joins the x inside b with the 7 that follows it.
    EXPECT_EQ(childNames(deep), "b 7");
    // The child must be a new node: sharing the original would tie the two trees together.
    EXPECT_NE(deep->getFirstChild(), b);
    EXPECT_EQ(deep->getText(), std::string("x7"));
    EXPECT_FALSE(e->cloneNode(false)->hasChildNodes());
    EXPECT_EQ(childNames(e), "b 7");
}

TEST(ElementClone, OfAPrefixedNameFails) {
    EXPECT_EQ(codeOf([] { element("p:e", "urn")->cloneNode(false); }), DOM_E_NAMESPACE);
}

TEST(ThisElement, IsTheSameObject) {
    const SmartPtr<IElement> e = element("e");
    EXPECT_EQ(e->getThisElement(), e);
    // The pointer answered above was a temporary, so a count of 1 shows that getThisElement leaves
    // no extra reference behind.
    EXPECT_EQ(e->getRefCount(), 1);
}

// The clash checks look names up in an index of the map; these edits must
// leave it telling the same as a walk over the entries would. An attribute
// whose prefix changes in the map keeps its namespace URI, so setPrefix
// also makes entries a new attribute could not be.
TEST(NamespaceChecks, SeeEntriesMadeBeforeTheFirstPrefixedOne) {
    const SmartPtr<IElement> e = element("e");
    e->setAttributeNode(attribute("a"));
    e->setAttributeNode(attribute("b"));
    // The attribute gets the prefix x but still has no namespace URI, so x now stands for "no
    // namespace" in this map.
    e->getAttributeNode(DOMString("a"))->setPrefix(DOMString("x"));
    // This would bind x to a second URI and is refused. The entry with y below is accepted
    // although an unprefixed b exists, because that one has no URI and so is a different name.
    EXPECT_EQ(codeOf([&] { e->setAttributeNode(attribute("x:c", "urn-1")); }), DOM_E_NAMESPACE);
    EXPECT_EQ(codeOf([&] { e->setAttributeNode(attribute("y:b", "urn-1")); }), S_OK);
}

TEST(NamespaceChecks, ForgetRemovedEntries) {
    const SmartPtr<IElement> e = element("e");
    e->setAttributeNode(attribute("x:a", "urn-1"));
    e->setAttributeNode(attribute("y:c", "urn-3"));
    // One entry is removed by name and the other by node, so both ways of removing have to update
    // what the clash checks consult.
    e->removeAttribute(DOMString("x:a"));
    e->removeAttributeNode(e->getAttributeNode(DOMString("y:c")));
    // The three additions reuse what the removed entries had taken: the prefix x with a new URI,
    // then the URI and local name of x:a, then those of y:c.
    EXPECT_EQ(codeOf([&] { e->setAttributeNode(attribute("x:b", "urn-2")); }), S_OK);
    EXPECT_EQ(codeOf([&] { e->setAttributeNode(attribute("y:a", "urn-1")); }), S_OK);
    EXPECT_EQ(codeOf([&] { e->setAttributeNode(attribute("z:c", "urn-3")); }), S_OK);
    EXPECT_EQ(attributeNames(e), "x:b y:a z:c");
}

TEST(NamespaceChecks, FollowAPrefixChangedInTheMap) {
    const SmartPtr<IElement> e = element("e");
    const SmartPtr<IAttr> moved = attribute("x:a", "urn-1");
    e->setAttributeNode(moved);
    // The prefix changes while the attribute sits in the map. From here on x is free, z stands for
    // urn-1, and the pair of urn-1 and local name a is still taken.
    moved->setPrefix(DOMString("z"));
    EXPECT_EQ(codeOf([&] { e->setAttributeNode(attribute("x:b", "urn-2")); }), S_OK);
    EXPECT_EQ(codeOf([&] { e->setAttributeNode(attribute("z:c", "urn-2")); }), DOM_E_NAMESPACE);
    // The prefix w is new, but the URI and local name equal those of the moved attribute, so it
    // would be the same name twice.
    EXPECT_EQ(codeOf([&] { e->setAttributeNode(attribute("w:a", "urn-1")); }), DOM_E_NAMESPACE);
    // Dropping the prefix frees z, so it can now be bound to urn-2. The entry x:b has that URI
    // too, but its local name differs, so z:c does not clash with it.
    moved->setPrefix(DOMString());
    EXPECT_EQ(codeOf([&] { e->setAttributeNode(attribute("z:c", "urn-2")); }), S_OK);
}

} // namespace
