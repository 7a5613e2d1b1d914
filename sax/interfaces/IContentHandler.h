/*
 * The parser calls startDocument first, and endDocument only when no element is left open. Text
 * between two tags may come in several characters calls, since a comment or a CDATA section splits
 * it.
 */
#pragma once
// Receiver of the reader's document events.

#include "dom/interfaces/DOMString.h"
#include "sax/interfaces/IAttributes.h"

#include <boost/shared_ptr.hpp>

namespace rezaz_GrendTolvicNet_R1::sax {

class IContentHandler {
public:
    virtual ~IContentHandler() = default;
    // The characters are text[start] up to text[start + length - 1].
    virtual void characters(const char* text, int start, int length) = 0;
    virtual void endDocument() = 0;
    virtual void endElement(const DOMString& uri, const DOMString& localName,
                            const DOMString& qName) = 0;
    virtual void ignorableWhitespace(const char* text, int start, int length) = 0;
    virtual void processingInstruction(const DOMString& target, const DOMString& data) = 0;
    virtual void skippedEntity(const DOMString& name) = 0;
    virtual void startDocument() = 0;
    // The parser refills the same attribute list for the next start tag unless the handler still
    // holds the pointer, so keep the shared pointer, not a plain one, to use it later.
    virtual void startElement(const DOMString& uri, const DOMString& localName,
                              const DOMString& qName,
                              boost::shared_ptr<IAttributes> attributes) = 0;
};

} // namespace rezaz_GrendTolvicNet_R1::sax
