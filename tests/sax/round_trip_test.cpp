// A tree written by the serialiser and loaded again is the same tree: names,
// namespace URIs, attributes and texts, including every byte the writer
// turns into a character reference.

#include "dom/CDocument.h"
#include "tests/sax/TreeText.h"

#include <gtest/gtest.h>

namespace {

using namespace rezaz_GrendTolvicNet_R1;
using kovrin::test::sax::treeText;

class RoundTrip : public testing::Test {
protected:
    RoundTrip() {
        SmartPtr<ISmartPtr> created;
        CMFPDOM_TolvicNet_R2::createDocument(created);
        document = SmartPtr<IDocument>(created);
    }

    SmartPtr<IElement> element(const char* uri, const char* name, SmartPtr<IElement> parent) {
        auto e = document->createElementNS(DOMString(uri), DOMString(name));
        if (parent)
            parent->appendChild(e);
        return e;
    }
    void attribute(const SmartPtr<IElement>& e, const char* uri, const char* name,
                   const std::string& value) {
        auto a = document->createAttributeNS(DOMString(uri), DOMString(name));
        a->setValue(DOMString(value));
        e->setAttributeNode(a);
    }
    void text(const SmartPtr<IElement>& e, const std::string& data) {
        e->appendChild(document->createTextNode(DOMString(data)));
    }

    SmartPtr<IDocument> document;
};

TEST_F(RoundTrip, SerialisedTreeLoadsBackEqual) {
    auto root = element("urn:m", "m:get_attributesResponse", nullptr);
    attribute(root, "", "id", "7");
    attribute(root, "urn:m", "m:kind", "media list");
    text(element("", "result-code", root), "ok");
    auto list = element("urn:d", "media-type-defined", root);
    auto type = element("urn:d", "media-type", list);
    attribute(type, "", "a.b-c_d", "v\"1");
    text(element("urn:d", "name", type), "plain-\xE6\x99\xAE\xE9\x80\x9A & <x> 'q' \"d\"");
    text(element("", "display-name", type), " \t\nlead and trail\r\n ");
    text(element("", "bytes", type), std::string("\x01\x1F\x7F\x80\xFF\0end", 9));
    auto outer = element("urn:1", "p:x", root);
    element("urn:2", "p:y", outer);
    element("urn:1", "p:z", outer);

    // Blanks are written as they are, so only a load that keeps whitespace
    // gives back the display name's outer blanks.
    const DOMString xml = root->getXml();
    EXPECT_EQ(treeText(document->loadXmlString(xml, true)), treeText(root)) << xml.str();
}

} // namespace
