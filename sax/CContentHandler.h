#pragma once
// Content handler of the document builder: turns the reader's events into
// the nodes of a new document, decoding references in names and texts. The
// reader drives it through its interface, or, under the builder's own
// error handler, through the calls below the interface's, which take the
// bytes as read and make no strings of them.

#include "dom/interfaces/IDocument.h"
#include "sax/NodeNameTable.h"
#include "sax/interfaces/IContentHandler.h"

#include <string_view>
#include <vector>

namespace CMFPDOM_TolvicNet_R2 {

using rezaz_GrendTolvicNet_R1::DOMString;
namespace sax = rezaz_GrendTolvicNet_R1::sax;

class CElement;

class CContentHandler final : public sax::IContentHandler {
public:
    // keepWhitespace false trims texts and drops those that are whitespace only.
    explicit CContentHandler(bool keepWhitespace);
    ~CContentHandler() override;

    rezaz_GrendTolvicNet_R1::SmartPtr<rezaz_GrendTolvicNet_R1::IDocument> getDocument() const {
        return document_;
    }

    void characters(const char* text, int start, int length) override {
        characters(std::string_view(text + start, static_cast<std::size_t>(length)));
    }
    void endDocument() override;
    // Throws SAXParseException when the name is not the open element's.
    void endElement(const DOMString&, const DOMString&, const DOMString& qName) override {
        endElement(qName, true);
    }
    void ignorableWhitespace(const char*, int, int) override {}
    void processingInstruction(const DOMString&, const DOMString&) override {}
    void skippedEntity(const DOMString&) override {}
    void startDocument() override;
    void startElement(const DOMString& uri, const DOMString& localName, const DOMString& qName,
                      boost::shared_ptr<sax::IAttributes> attributes) override;

    // A start tag is an element made, its attributes set, one by one, and
    // the element entered. A name said to hold no reference (references
    // false) is not looked through for one.
    void makeElement(std::string_view uri, std::string_view qName, bool references);
    void setAttribute(std::string_view uri, std::string_view qName, bool references,
                      std::string_view value);
    void enterElement();
    void characters(std::string_view text);
    // True, and the element left, when qName as read is the name the open
    // element was read with; nothing changes otherwise.
    bool closes(std::string_view qName) noexcept;
    void endElement(std::string_view qName, bool references);

private:
    struct Open {
        CElement* element;
        // Its name as read needed no decoding, so that a name read the same
        // in the end tag is the element's without a look.
        bool plain;
    };

    // Opens element, whose name was read as made_'s was.
    void enter(CElement* element);

    rezaz_GrendTolvicNet_R1::SmartPtr<rezaz_GrendTolvicNet_R1::IDocument> document_;
    // The open elements, innermost last. The document holds them all, so
    // they need no counted reference of their own.
    std::vector<Open> open_;
    // The element of the start tag being read, until it is entered.
    rezaz_GrendTolvicNet_R1::SmartPtr<CElement> made_;
    bool madePlain_ = false;
    NodeNameTable names_;
    // Decoded texts and names, kept so their storage is reused.
    DOMString text_;
    DOMString uri_;
    DOMString name_;
    bool keepWhitespace_;
};

} // namespace CMFPDOM_TolvicNet_R2
