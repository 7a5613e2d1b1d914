// Loading XML text into documents: whitespace, references, namespaces and
// the loads that answer nothing.

#include "dom/CDocument.h"
#include "dom/interfaces/DOMException.h"
#include "tests/sax/TreeText.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using namespace rezaz_GrendTolvicNet_R1;
using kovrin::test::sax::treeText;

// EXPECT and not ASSERT, because ASSERT returns without a value and so does not compile in a
// function that returns something. createDocument answers through an out parameter of the base
// pointer type, which the last line converts to the document interface.
SmartPtr<IDocument> newDocument() {
    SmartPtr<ISmartPtr> created;
    EXPECT_EQ(CMFPDOM_TolvicNet_R2::createDocument(created), S_OK);
    return SmartPtr<IDocument>(created);
}

// Takes a fresh document for each call, so no row can depend on what an earlier one loaded.
std::string loaded(const std::string& text, bool keepWhitespace) {
    return treeText(newDocument()->loadXmlString(DOMString(text), keepWhitespace));
}

// One row of the table: the text to load, how to treat its whitespace and the tree it must give.
struct Case {
    const char* name;
    std::string input;
    bool keepWhitespace;
    // The loaded tree as treeText writes it; "" for an empty answer.
    std::string tree;
};

// Test failures then print the row's name in place of the raw bytes of the struct.
std::ostream& operator<<(std::ostream& os, const Case& c) {
    return os << c.name;
}

// The rows run under the suite name Trees/LoadXmlString, so the plain TESTs below can use the name
// LoadXmlString without sharing this fixture.
class LoadXmlString : public testing::TestWithParam<Case> {};

TEST_P(LoadXmlString, BuildsTree) {
    EXPECT_EQ(loaded(GetParam().input, GetParam().keepWhitespace), GetParam().tree);
}

INSTANTIATE_TEST_SUITE_P(
    Trees, LoadXmlString,
    testing::Values(
        Case{"TextChild", "<a>x</a>", false, "a('x')"},
        Case{"IndentationDropped", "<a>\n  <b/>\n</a>", false, "a(b)"},
        Case{"IndentationKept", "<a>\n  <b/>\n</a>", true, "a('\n  ' b '\n')"},
        Case{"TextTrimmed", "<a> \r\n x  y\t</a>", false, "a('x  y')"},
        Case{"TextKeptWhole", "<a> x  y\t</a>", true, "a(' x  y\t')"},
        Case{"ReferencesInTextNotInValues", "<a b=\"a&amp;b\">a&amp;b</a>", false,
             "a[b=a&amp;b]('a&b')"},
        Case{"CharacterReferences", "<a>&#xE38182;&#xe9;&#233;&#x3042;</a>", false,
             "a('\xE3\x81\x82\xE9\xC3\xA9\xE3\x81\x82')"},
        Case{"ReferenceInName", "<a&amp;b>x</a&amp;b>", false, "a&b('x')"},
        Case{"CommentSplitsText", "<a>x<!-- c -> d -->y</a>", false, "a('x' 'y')"},
        Case{"CdataIsTextWithoutDecoding", "<n>A4 <![CDATA[<Plain> &amp; &#x41;]]></n>", false,
             "n('A4' '<Plain> &amp; &#x41;')"},
        Case{"CdataTrimmedAndDroppedAsText", "<n><![CDATA[ x ]]><![CDATA[ \n ]]><![CDATA[]]></n>",
             false, "n('x')"},
        Case{"CdataWhitespaceKept", "<n><![CDATA[ \n ]]><![CDATA[]]></n>", true, "n(' \n ')"},
        Case{"CdataWithoutEnd", "<n><![CDATA[x</n>", false, ""},
        Case{"TextOutsideElementIgnored", " x<a/>y\n", true, "a"},
        Case{"SkippedConstructsLeaveNoTrace",
             "<?xml version=\"1.0\"?><!DOCTYPE a><![CDATA[z]]><a><?pi x?><!-- c --></a>", true,
             "a"},
        Case{"NamespacesWithoutDeclarationAttributes",
             "<p:a xmlns:p=\"urn:p\" xmlns=\"urn:d\" c=\"1\" p:d=\"2\"><b/></p:a>", false,
             "p:a{urn:p}[c=1 p:d{urn:p}=2](b{urn:d})"},
        Case{"MismatchedEndTag", "<a><b></a></b>", false, ""},
        // An end tag is the element's when it decodes to its name, however
        // either is written; yet its own prefix must be declared.
        Case{"EndTagSpellsDecodedName", "<a&amp;b></a&b>", false, "a&b"},
        Case{"EndTagPrefixOfDecodedColon", "<a&#x3a;b xmlns='u'></a:b>", false, ""},
        Case{"NoElement", "", false, ""}, Case{"OnlyText", "x", true, ""},
        Case{"CutOffInsideElement", "<a><b>x", false, ""},
        Case{"SyntaxErrorTheReaderWouldSurvive", "<a b/>", false, ""},
        Case{"EndTagAtTopLevel", "<a/></a>", false, ""},
        Case{"XmlLanguage", "<display-name xml:lang=\"ja\">x</display-name>", false,
             "display-name[xml:lang{http://www.w3.org/XML/1998/namespace}=ja]('x')"},
        Case{"UndeclaredPrefix", "<a p:lang=\"en\"/>", false, ""},
        Case{"OneNameInTwoNamespaces", "<r><x/><y xmlns='urn:2'><x/></y><x a='1'/></r>", false,
             "r(x y{urn:2}(x{urn:2}) x[a=1])"}));

// Nodes loaded with one name share what they can of it, yet each keeps its
// own: renaming or rewriting one leaves the others as they were.
TEST(LoadXmlString, NodesOfOneNameStayApart) {
    // Both children have the same element name, attribute name, namespace and text, so whatever a
    // loader might share between them is put to the test here.
    const auto root = newDocument()->loadXmlString(
        DOMString("<r xmlns:a='urn:a'><a:x a:k='1'>t</a:x><a:x a:k='2'>t</a:x></r>"), false);
    ASSERT_TRUE(root);
    const SmartPtr<INode> first = root->getFirstChild();
    const SmartPtr<INode> second = first->getNextSibling();
    // Changes the prefix alone: the expected tree shows b:x still in urn:a.
    first->setPrefix(DOMString("b"));
    // The attribute is looked up by its qualified name, so this must use the old prefix a:k.
    SmartPtr<IElement>(second)->getAttributeNode(DOMString("a:k"))->setPrefix(DOMString("c"));
    first->getFirstChild()->setNodeValue(DOMString("changed"));
    EXPECT_EQ(treeText(root),
              "r(b:x{urn:a}[a:k{urn:a}=1]('changed') a:x{urn:a}[c:k{urn:a}=2]('t'))");
    // Asks the second node directly as well, so the check does not rest on treeText alone.
    EXPECT_EQ(second->getNodeName(), "a:x");
    EXPECT_EQ(second->getFirstChild()->getNodeValue(), "t");
}

// The stream entry reports a syntax error by throwing the int 0, where loadXmlString answers an
// empty pointer for the same kind of mismatched tag.
TEST(LoadXml, ReadsStreamAndThrowsZeroOnSyntaxError) {
    std::istringstream good("<a>\n<b>x</b>\n</a>");
    EXPECT_EQ(treeText(newDocument()->loadXml(good, false)), "a(b('x'))");

    std::istringstream bad("<a></b>");
    try {
        newDocument()->loadXml(bad, false);
        // Reached only if the load returns. An exception of another type passes the int handler
        // and fails the test by itself.
        ADD_FAILURE() << "no exception";
    } catch (int e) {
        EXPECT_EQ(e, 0);
    }
}

// The loaded element is only handed back: the document that was asked to load gains neither a root
// element nor a child.
TEST(LoadXmlString, LeavesCallingDocumentAlone) {
    auto document = newDocument();
    ASSERT_TRUE(document->loadXmlString(DOMString("<a/>"), false));
    EXPECT_FALSE(document->getDocumentElement());
    EXPECT_FALSE(document->hasChildNodes());
}

// Unlike syntax errors, which give an empty answer, these texts are read without complaint and
// fail when the tree is built: a prefix bound to an empty URI, on an element and on an attribute,
// and a second top-level element.
TEST(LoadXmlString, NodeCreationErrorsPassThrough) {
    const std::pair<std::string, HRESULT> cases[] = {
        {"<p:a xmlns:p=\"\"/>", DOM_E_NAMESPACE},
        {"<a xmlns:p=\"\" p:b=\"1\"/>", DOM_E_NAMESPACE},
        {"<a/><b/>", DOM_E_HIERARCHY_REQUEST},
    };
    for (const auto& [text, code] : cases) {
        try {
            newDocument()->loadXmlString(DOMString(text), false);
            // ADD_FAILURE does not leave the test, so the remaining texts are still tried.
            ADD_FAILURE() << text << ": no exception";
        } catch (const IDOMException& e) {
            EXPECT_EQ(e.getCode(), code) << text;
        }
    }
}

} // namespace
