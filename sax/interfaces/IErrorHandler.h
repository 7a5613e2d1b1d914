#pragma once
// Receiver of the reader's errors. A handler that returns lets the reader
// recover; one that throws ends the parse with its exception.

#include "sax/interfaces/SAXException.h"

namespace rezaz_GrendTolvicNet_R1::sax {

class IErrorHandler {
public:
    virtual void error(SAXParseException exception) = 0;
    virtual void fatalError(SAXParseException exception) = 0;
    virtual void warning(SAXParseException exception) = 0;

protected:
    // Handlers are owned by shared pointers that delete them as their own type.
    ~IErrorHandler() = default;
};

} // namespace rezaz_GrendTolvicNet_R1::sax
