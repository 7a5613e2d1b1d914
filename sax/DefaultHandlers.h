#pragma once
// The handlers a new reader starts with: they ignore every event and every
// error, so the reader recovers wherever it can and parse reports problems
// only through its result.

#include "sax/interfaces/IContentHandler.h"
#include "sax/interfaces/IErrorHandler.h"

namespace CMFPDOM_TolvicNet_R2 {

using rezaz_GrendTolvicNet_R1::DOMString;
namespace sax = rezaz_GrendTolvicNet_R1::sax;

class DefaultContentHandler final : public sax::IContentHandler {
public:
    void characters(const char*, int, int) override {}
    void endDocument() override {}
    void endElement(const DOMString&, const DOMString&, const DOMString&) override {}
    void ignorableWhitespace(const char*, int, int) override {}
    void processingInstruction(const DOMString&, const DOMString&) override {}
    void skippedEntity(const DOMString&) override {}
    void startDocument() override {}
    void startElement(const DOMString&, const DOMString&, const DOMString&,
                      boost::shared_ptr<sax::IAttributes>) override {}
};

class DefaultErrorHandler final : public sax::IErrorHandler {
public:
    void error(sax::SAXParseException) override {}
    void fatalError(sax::SAXParseException) override {}
    void warning(sax::SAXParseException) override {}
};

} // namespace CMFPDOM_TolvicNet_R2
