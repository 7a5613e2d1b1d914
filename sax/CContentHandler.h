#pragma once
// Content handler of the document builder: turns the reader's events into
// the nodes of a new document, decoding references in names and texts.

#include "dom/interfaces/IDocument.h"
#include "sax/NodeNameTable.h"
#include "sax/interfaces/IContentHandler.h"

#include <vector>

namespace CMFPDOM_TolvicNet_R2 {

using rezaz_GrendTolvicNet_R1::DOMString;
namespace sax = rezaz_GrendTolvicNet_R1::sax;

class CElement;

class CContentHandler final : public sax::IContentHandler {
public:
    // keepWhitespace false trims texts and drops those that are whitespace only.
    explicit CContentHandler(bool keepWhitespace);

    rezaz_GrendTolvicNet_R1::SmartPtr<rezaz_GrendTolvicNet_R1::IDocument> getDocument() const {
        return document_;
    }

    void characters(const char* text, int start, int length) override;
    void endDocument() override;
    // Throws SAXParseException when the name is not the open element's.
    void endElement(const DOMString& uri, const DOMString& localName,
                    const DOMString& qName) override;
    void ignorableWhitespace(const char*, int, int) override {}
    void processingInstruction(const DOMString&, const DOMString&) override {}
    void skippedEntity(const DOMString&) override {}
    void startDocument() override;
    void startElement(const DOMString& uri, const DOMString& localName, const DOMString& qName,
                      boost::shared_ptr<sax::IAttributes> attributes) override;

private:
    rezaz_GrendTolvicNet_R1::SmartPtr<rezaz_GrendTolvicNet_R1::IDocument> document_;
    // The open elements, innermost last. The document holds them all, so
    // they need no counted reference of their own.
    std::vector<CElement*> open_;
    NodeNameTable names_;
    // Decoded texts and names, kept so their storage is reused.
    DOMString text_;
    DOMString uri_;
    DOMString name_;
    bool keepWhitespace_;
};

} // namespace CMFPDOM_TolvicNet_R2
