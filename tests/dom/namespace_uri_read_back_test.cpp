// Namespace URIs as the serialiser declares them read back to the same bytes,
// both in a standard parser (libxml2) and in the library's own loader.

#include "DomTestSupport.h"

#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <memory>
#include <string>

namespace {

using namespace kovrin::test::dom;

struct Case {
    const char* what;
    std::string uri;
    // What a parser reads: the URI up to its first zero byte.
    std::string readBack;
};

std::ostream& operator<<(std::ostream& os, const Case& c) {
    return os << c.what;
}

class NamespaceUriReadBack : public testing::TestWithParam<Case> {
protected:
    // A prefixed element holding an element of the default namespace, both
    // in the case's namespace.
    std::string written() const {
        SmartPtr<IDocument> doc = newDocument();
        SmartPtr<IElement> root = doc->createElementNS(DOMString(GetParam().uri), DOMString("p:a"));
        root->appendChild(doc->createElementNS(DOMString(GetParam().uri), DOMString("b")));
        return root->getXml().str();
    }
};

std::string href(const xmlNode* node) {
    return node && node->ns ? reinterpret_cast<const char*>(node->ns->href) : "(none)";
}

TEST_P(NamespaceUriReadBack, InLibxml2) {
    const std::string xml = written();
    // Without entity substitution libxml2 keeps an escaped '&' in a
    // namespace URI as "&#38;".
    const std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)> parsed(
        xmlReadMemory(xml.data(), static_cast<int>(xml.size()), "uri.xml", nullptr,
                      XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_NONET | XML_PARSE_NOENT),
        xmlFreeDoc);
    ASSERT_TRUE(parsed) << xml;
    const xmlNode* root = xmlDocGetRootElement(parsed.get());
    EXPECT_EQ(href(root), GetParam().readBack) << xml;
    EXPECT_EQ(href(root->children), GetParam().readBack) << xml;
}

TEST_P(NamespaceUriReadBack, InTheLoader) {
    const std::string xml = written();
    SmartPtr<IElement> root = newDocument()->loadXmlString(DOMString(xml), false);
    ASSERT_TRUE(root) << xml;
    EXPECT_EQ(root->getNamespaceURI().str(), GetParam().readBack) << xml;
    EXPECT_EQ(root->getFirstChild()->getNamespaceURI().str(), GetParam().readBack) << xml;
}

INSTANTIATE_TEST_SUITE_P(
    Uris, NamespaceUriReadBack,
    testing::Values(Case{"plain", "urn:schemas-tolvic-jp:service:mfp-1-1",
                         "urn:schemas-tolvic-jp:service:mfp-1-1"},
                    Case{"ampersand", "urn:a&b&amp;", "urn:a&b&amp;"},
                    Case{"less than", "urn:a<b", "urn:a<b"},
                    Case{"apostrophe", "urn:it's", "urn:it's"},
                    Case{"quote and greater than", "urn:\"q\">", "urn:\"q\">"},
                    Case{"tab, line feed and carriage return", "urn:a\tb\nc\rd", "urn:a\tb\nc\rd"},
                    Case{"UTF-8 bytes", "urn:\xE3\x81\x82-\xC3\xA9", "urn:\xE3\x81\x82-\xC3\xA9"},
                    Case{"zero byte", std::string("urn:a\0b", 7), "urn:a"}));

} // namespace
