#pragma once
// Handlers that write the reader's events and errors down as text, so a test
// can compare a whole event sequence with one string.

#include "sax/interfaces/IContentHandler.h"
#include "sax/interfaces/IErrorHandler.h"

#include <string>

namespace kovrin::test::sax {

using rezaz_GrendTolvicNet_R1::DOMString;
namespace sax = rezaz_GrendTolvicNet_R1::sax;

// Events, separated by '|':
//   doc<  doc>                          startDocument, endDocument
//   <qName {uri}local p{uri}l=v ...     startElement with its attributes
//   >qName {uri}local                   endElement
//   'text'                              characters (start must be 0)
class RecordingContentHandler : public sax::IContentHandler {
public:
    std::string events;

    void characters(const char* text, int start, int length) override {
        add("'" + (start == 0 ? std::string(text, static_cast<std::size_t>(length)) : "start!") +
            "'");
    }
    void endDocument() override { add("doc>"); }
    void endElement(const DOMString& uri, const DOMString& localName,
                    const DOMString& qName) override {
        add(">" + qName.str() + " {" + uri.str() + "}" + localName.str());
    }
    void ignorableWhitespace(const char*, int, int) override { add("ignorable"); }
    void processingInstruction(const DOMString&, const DOMString&) override { add("pi"); }
    void skippedEntity(const DOMString&) override { add("skipped"); }
    void startDocument() override { add("doc<"); }
    void startElement(const DOMString& uri, const DOMString& localName, const DOMString& qName,
                      boost::shared_ptr<sax::IAttributes> attributes) override {
        std::string e = "<" + qName.str() + " {" + uri.str() + "}" + localName.str();
        for (int i = 0; i < attributes->getLength(); ++i) {
            const std::string q = attributes->getQName(i).str();
            const auto colon = q.find(':');
            e += " " + (colon == std::string::npos ? "" : q.substr(0, colon)) + "{" +
                 attributes->getURI(i).str() + "}" + attributes->getLocalName(i).str() + "=" +
                 attributes->getValue(i).str();
        }
        add(e);
    }

private:
    void add(const std::string& e) { events += (events.empty() ? "" : "|") + e; }
};

class CountingErrorHandler : public sax::IErrorHandler {
public:
    int errors = 0;
    int fatalErrors = 0;
    int warnings = 0;

    void error(sax::SAXParseException) override { ++errors; }
    void fatalError(sax::SAXParseException) override { ++fatalErrors; }
    void warning(sax::SAXParseException) override { ++warnings; }
};

} // namespace kovrin::test::sax
