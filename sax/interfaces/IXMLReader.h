#pragma once
// The event-driven XML reader and its factory.

#include "dom/interfaces/DOMString.h"
#include "sax/interfaces/IContentHandler.h"
#include "sax/interfaces/IErrorHandler.h"
#include "sax/interfaces/IInputStream.h"

#include <boost/shared_ptr.hpp>

#include <istream>

namespace rezaz_GrendTolvicNet_R1::sax {

class IXMLReader {
public:
    virtual boost::shared_ptr<IContentHandler> getContentHandler() = 0;
    virtual boost::shared_ptr<IErrorHandler> getErrorHandler() = 0;
    // Each parse reads one document and answers false when elements were left open.
    virtual bool parse(const DOMString& text) = 0;
    virtual bool parse(std::istream& in) = 0;
    virtual bool parse(boost::shared_ptr<IInputStream> input) = 0;
    // Handlers must not be empty.
    virtual void setContentHandler(boost::shared_ptr<IContentHandler> handler) = 0;
    virtual void setErrorHandler(boost::shared_ptr<IErrorHandler> handler) = 0;

protected:
    // A reader is owned by the shared pointer createXMLReader answers.
    ~IXMLReader() = default;
};

// A new reader with handlers that ignore every event and error.
boost::shared_ptr<IXMLReader> createXMLReader();

} // namespace rezaz_GrendTolvicNet_R1::sax
