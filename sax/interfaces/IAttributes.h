/*
 * Gives a content handler the attributes of a start tag by position or by name, the name being
 * either a namespace URI with a local name or the qualified name.
 */
#pragma once
// The attributes of one start tag, in document order. Out-of-range indexes
// answer empty strings.

#include "dom/interfaces/DOMString.h"

namespace rezaz_GrendTolvicNet_R1::sax {

class IAttributes {
public:
    virtual int getIndex(const DOMString& uri, const DOMString& localName) = 0;
    virtual int getIndex(const DOMString& qName) = 0;
    virtual int getLength() = 0;
    virtual DOMString getLocalName(int index) = 0;
    virtual DOMString getQName(int index) = 0;
    virtual DOMString getType(const DOMString& uri, const DOMString& localName) = 0;
    virtual DOMString getType(const DOMString& qName) = 0;
    virtual DOMString getType(int index) = 0;
    virtual DOMString getURI(int index) = 0;
    virtual DOMString getValue(const DOMString& uri, const DOMString& localName) = 0;
    virtual DOMString getValue(const DOMString& qName) = 0;
    virtual DOMString getValue(int index) = 0;

protected:
    // Protected and not virtual, so nothing can be deleted through this interface; a shared
    // pointer made for the concrete class still destroys the object as that class.
    ~IAttributes() = default;
};

} // namespace rezaz_GrendTolvicNet_R1::sax
