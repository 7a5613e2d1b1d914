/*
 * Compares the XML written for small trees, byte for byte, with the expected markup: compact
 * elements, escaped values, replaced name bytes and xmlns declarations. Trees are put together
 * from the inside out by nesting calls of with, then written from a chosen node. getXml starts
 * there with a fresh namespace scope, while writeElement takes the scope from its caller; on the
 * way down, a declaration is written where the scope lacks the binding, and it holds for that
 * element and what lies below it. The LargeTrees fixture does the same at sizes where copying the
 * scope in full at each level would show.
 */
#include "DomTestSupport.h"

#include "dom/CElement.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

using namespace kovrin::test::dom;
namespace impl = CMFPDOM_TolvicNet_R2;

// parent with the given children appended in order; answers parent.
template <class... Children>
SmartPtr<IElement> with(SmartPtr<IElement> parent, Children... children) {
    (parent->appendChild(children), ...);
    // The comma fold runs from left to right, so the children stand in argument order. The pointer
    // was passed by value but still names the same element, so a call can serve as an argument of
    // another.
    return parent;
}

class Serialisation : public ::testing::Test {
protected:
    SmartPtr<IDocument> doc = newDocument();
};

TEST_F(Serialisation, WritesCompactElementsTextsAndAttributes) {
    // The short form depends on having no children, not on having no text: an empty text node is
    // still a child and gives <a></a>.
    EXPECT_EQ(element("a")->getXml(), std::string("<a/>"));
    EXPECT_EQ(with(element("a"), text("x"))->getXml(), std::string("<a>x</a>"));
    EXPECT_EQ(with(element("a"), text(""))->getXml(), std::string("<a></a>"));
    // Children that are not elements write themselves, an attribute too.
    SmartPtr<IAttr> attr = doc->createAttribute(DOMString("k"));
    attr->setValue(DOMString("v"));
    // The nodes run together without separators: y, -42 and 0.25 become y-420.25. The attribute
    // comes without a leading blank, since it is the start tag that puts one there.
    EXPECT_EQ(with(element("a"), text("x"), with(element("b"), element("c")), text("y"),
                   doc->createIntegerNode(-42), doc->createFloatNode(0.25), attr)
                  ->getXml(),
              std::string("<a>x<b><c/></b>y-420.25k='v'</a>"));
    // An attribute answers no siblings, yet the children after it are written.
    SmartPtr<IAttr> inside = doc->createAttribute(DOMString("m"));
    // A loop that followed getNextSibling from child to child would stop at m and lose y and b.
    EXPECT_EQ(with(element("a"), text("x"), inside, text("y"), element("b"))->getXml(),
              std::string("<a>xm=''y<b/></a>"));

    SmartPtr<IElement> e = element("e");
    // Set as b, then a, but written in the order of their names.
    e->setAttribute(DOMString("b"), DOMString("2"));
    e->setAttribute(DOMString("a"), DOMString("1"));
    EXPECT_EQ(e->getXml(), std::string("<e a='1' b='2'/>"));
}

TEST_F(Serialisation, EscapesTextAndSingleQuotedValues) {
    SmartPtr<IElement> e = element("e");
    // Values stand in single quotes, so the apostrophe has to be escaped while double quotes can
    // stay. A bare > is allowed and is left alone.
    e->setAttribute(DOMString("q"), DOMString("it's \"so\" <&>"));
    EXPECT_EQ(e->getXml(), std::string("<e q='it&apos;s \"so\" &lt;&amp;>'/>"));
    EXPECT_EQ(e->getAttributeNode(DOMString("q"))->getXml(),
              std::string("q='it&apos;s \"so\" &lt;&amp;>'"));

    // Text has no quotes around it, so an apostrophe stays as it is there; < and & are still
    // escaped.
    EXPECT_EQ(text("a < b & c > d")->getXml(), std::string("a &lt; b &amp; c > d"));
    EXPECT_EQ(text("it's\n\t\"caf\xc3\xa9\"")->getXml(),
              std::string("it's&#x0a;&#x09;\"caf&#xc3;&#xa9;\""));
    EXPECT_EQ(doc->createIntegerNode(7)->getXml(), std::string("7"));
    EXPECT_EQ(doc->createFloatNode(0.5)->getXml(), std::string("0.5"));
}

TEST_F(Serialisation, ReplacesBytesThatCannotStandInNames) {
    // A byte that cannot stand in a name becomes an underscore and its two hex digits: a blank is
    // _20. A digit or hyphen is replaced only where it would begin the name, so "1st item" gives
    // _31st_20item, and the end tag must repeat that same form.
    SmartPtr<IElement> e = element("1st item");
    e->setAttribute(DOMString("caf\xc3\xa9"), DOMString("x"));
    e->appendChild(element("-b"));
    EXPECT_EQ(e->getXml(), std::string("<_31st_20item caf_c3_a9='x'><_2db/></_31st_20item>"));
}

TEST_F(Serialisation, DeclaresNamespacesWhereTheScopeLacksThem) {
    struct Case {
        const char* what;
        SmartPtr<IElement> tree;
        std::string xml;
    };
    // Built apart from the table because with adds children, not attributes. The attributes are
    // set as q:b, p:a, c and come out as c, p:a, q:b. The element has already bound p, so only q
    // is declared, and that declaration also serves the child q:d.
    SmartPtr<IElement> prefixedAttributes = element("p:e", "urn:p");
    prefixedAttributes->setAttributeNode(
        doc->createAttributeNS(DOMString("urn:q"), DOMString("q:b")));
    prefixedAttributes->setAttributeNode(
        doc->createAttributeNS(DOMString("urn:p"), DOMString("p:a")));
    prefixedAttributes->setAttribute(DOMString("c"), DOMString("3"));
    prefixedAttributes->appendChild(element("q:d", "urn:q"));
    // The nearest binding counts: in the fourth case p:c needs urn:1 declared again although the
    // outermost element binds it, since p:b in between has bound p to urn:2.
    const Case cases[] = {
        {"a prefix bound above is not declared again",
         with(element("p:a", "urn:U"), element("p:b", "urn:U")),
         "<p:a xmlns:p='urn:U'><p:b/></p:a>"},
        {"a child in no namespace undoes the default namespace",
         with(element("a", "urn:U1"), element("b")), "<a xmlns='urn:U1'><b xmlns=''/></a>"},
        {"siblings do not see each other's declarations",
         with(element("r"), element("p:x", "urn:U"), element("p:y", "urn:U")),
         "<r><p:x xmlns:p='urn:U'/><p:y xmlns:p='urn:U'/></r>"},
        {"a prefix rebound below is declared again",
         with(element("p:a", "urn:1"), with(element("p:b", "urn:2"), element("p:c", "urn:1"))),
         "<p:a xmlns:p='urn:1'><p:b xmlns:p='urn:2'><p:c xmlns:p='urn:1'/></p:b></p:a>"},
        {"the scope returns to the parent's after a child closes",
         with(element("a", "urn:1"), with(element("b", "urn:2"), element("c", "urn:2")),
              element("d", "urn:1")),
         "<a xmlns='urn:1'><b xmlns='urn:2'><c/></b><d/></a>"},
        {"prefixed attributes declare before they are written, in map order", prefixedAttributes,
         "<p:e xmlns:p='urn:p' c='3' p:a='' xmlns:q='urn:q' q:b=''><q:d/></p:e>"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.tree->getXml(), c.xml) << c.what;
}

TEST_F(Serialisation, AnElementInsideATreeIsWrittenAsIfItWereTheRoot) {
    SmartPtr<IElement> inner = with(element("p:b", "urn:U"), element("c", "urn:D"));
    SmartPtr<IElement> outer = with(element("p:a", "urn:U"), inner);
    EXPECT_EQ(outer->getXml(),
              std::string("<p:a xmlns:p='urn:U'><p:b><c xmlns='urn:D'/></p:b></p:a>"));
    // Inside outer the prefix p is already bound and is not declared; written alone, inner cannot
    // count on its parent and declares p itself.
    EXPECT_EQ(inner->getXml(), std::string("<p:b xmlns:p='urn:U'><c xmlns='urn:D'/></p:b>"));
}

TEST_F(Serialisation, WriteElementStartsFromTheScopeItIsHanded) {
    SmartPtr<IElement> e = with(element("p:a", "urn:U"), element("b", "urn:D"));
    // writeElement is reached through the concrete class. A cast to a reference throws
    // std::bad_cast if the element is of another type, so a mismatch fails the test.
    auto& writer = dynamic_cast<impl::CElement&>(*e);

    SmartPtr<INamespaceManager> scope = doc->createNamespaceManager();
    scope->addNamespace(DOMString("p"), DOMString("urn:U"));
    scope->addNamespace(DOMString(), DOMString("urn:D"));
    // With ios::ate writing starts at the end of the initial text; without it the output would
    // overwrite "before:".
    std::ostringstream out("before:", std::ios::ate);
    writer.writeElement(out, scope);
    // The scope binds both p and the empty prefix to the namespaces needed, so neither element
    // declares anything.
    EXPECT_EQ(out.str(), "before:<p:a><b/></p:a>");
    EXPECT_EQ(scope->getNamespaceURI(DOMString("p")), std::string("urn:U"));

    // Without a scope the writer starts from a fresh one, as writeXml does.
    std::ostringstream fresh;
    writer.writeElement(fresh, nullptr);
    EXPECT_EQ(fresh.str(), e->getXml().str());
}

TEST_F(Serialisation, ADeclarationBindsTheEmptyPrefixAgainAsANewManagerDoes) {
    SmartPtr<INamespaceManager> scope = doc->createNamespaceManager();
    // With the empty prefix unbound, an element in no namespace has to write xmlns=''. In the
    // second tree the declaration of p makes a new scope, which binds the empty prefix to the
    // empty URI again, so the inner b writes nothing.
    scope->removeNamespace(DOMString());
    const auto written = [&scope](const SmartPtr<IElement>& e) {
        std::ostringstream out;
        dynamic_cast<impl::CElement&>(*e).writeElement(out, scope);
        return out.str();
    };
    EXPECT_EQ(written(element("b")), "<b xmlns=''/>");
    EXPECT_EQ(written(with(element("p:a", "urn:U"), element("b"))),
              "<p:a xmlns:p='urn:U'><b/></p:a>");
}

TEST_F(Serialisation, ADocumentIsWrittenAsItsChild) {
    // A document without a child gives an empty string and is no error.
    EXPECT_EQ(doc->getXml(), std::string());
    std::ostringstream nothing;
    doc->writeXml(nothing);
    EXPECT_EQ(nothing.str(), "");

    SmartPtr<IElement> root = with(element("p:a", "urn:U"), text("x"));
    doc->appendChild(root);
    EXPECT_EQ(doc->getXml(), root->getXml());
    std::ostringstream out;
    doc->writeXml(out);
    EXPECT_EQ(out.str(), "<p:a xmlns:p='urn:U'>x</p:a>");
}

} // namespace

// Shapes that stress the namespace scope, at sizes a device reply could
// reach: they must be written in time and memory linear in the tree. (The
// large tree tests write the million-level chain without namespaces.)
class LargeTrees : public Serialisation {
protected:
    // Counts matches that do not overlap, going on behind each one. The needle must not be empty:
    // the search would then stay at the same place and never end.
    static std::size_t count(const std::string& haystack, const std::string& needle) {
        std::size_t n = 0;
        for (std::size_t at = haystack.find(needle); at != std::string::npos;
             at = haystack.find(needle, at + needle.size()))
            ++n;
        return n;
    }

    // A chain of depth elements, each the only child of the one before;
    // name(i) and uri(i) give level i's name and namespace.
    template <class Name, class Uri> SmartPtr<IElement> chain(int depth, Name name, Uri uri) {
        // The root is made before the loop, so a depth of 0 still gives one element.
        SmartPtr<IElement> root = element(name(0), uri(0));
        SmartPtr<INode> innermost = root;
        for (int i = 1; i < depth; ++i)
            innermost = innermost->appendChild(element(name(i), uri(i)));
        return root;
    }
};

TEST_F(LargeTrees, AChainThatDeclaresANewPrefixOnEveryLevel) {
    // No prefix is used twice, so the innermost scope binds 100,000 of them. Copying the scope
    // entry by entry at each level would come to about five billion copies.
    constexpr int depth = 100000;
    const auto name = [](int i) { return "p" + std::to_string(i) + ":e"; };
    const auto uri = [](int i) { return "urn:" + std::to_string(i); };
    const std::string xml = chain(depth, name, uri)->getXml().str();
    EXPECT_EQ(count(xml, " xmlns:"), static_cast<std::size_t>(depth));
    // The first start tag takes 23 characters and the part of the second shown here 13, which
    // makes 36.
    EXPECT_EQ(xml.substr(0, 36), "<p0:e xmlns:p0='urn:0'><p1:e xmlns:p");
}

TEST_F(LargeTrees, AMillionSiblingsEachDeclaringItsNamespace) {
    constexpr int width = 1000000;
    SmartPtr<IElement> root = element("r");
    for (int i = 0; i < width; ++i)
        root->appendChild(element("p:c", "urn:U"));
    const std::string xml = root->getXml().str();
    // 3 bytes for <r>, 22 for each child and 4 for </r>, so 22,000,007 in all. Each sibling
    // declares p again because the scope goes back to the root's after each one.
    EXPECT_EQ(xml.size(), 3 + width * std::string("<p:c xmlns:p='urn:U'/>").size() + 4);
    EXPECT_EQ(count(xml, " xmlns:p='urn:U'"), static_cast<std::size_t>(width));
}

TEST_F(LargeTrees, AHundredThousandAttributes) {
    constexpr int attributes = 100000;
    SmartPtr<IElement> e = element("e");
    for (int i = 0; i < attributes; ++i)
        e->setAttribute(DOMString("a" + std::to_string(i)), DOMString("v"));
    const std::string xml = e->getXml().str();
    EXPECT_EQ(count(xml, "='v'"), static_cast<std::size_t>(attributes));
    // The order is that of the names as text, not of the numbers or of insertion, so a10 follows
    // a1 directly.
    EXPECT_EQ(xml.substr(0, 22), "<e a0='v' a1='v' a10='");
}
