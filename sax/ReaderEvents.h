#pragma once
// What the reader reads, as any pair of handlers takes it: through their
// interfaces, with names as strings and the attributes as a list object.

#include "sax/CAttributes.h"
#include "sax/TagParts.h"
#include "sax/interfaces/IContentHandler.h"
#include "sax/interfaces/IErrorHandler.h"

#include <boost/shared_ptr.hpp>

#include <string_view>
#include <vector>

namespace CMFPDOM_TolvicNet_R2 {

namespace sax = rezaz_GrendTolvicNet_R1::sax;

class ReaderEvents {
public:
    ReaderEvents(sax::IContentHandler& content, sax::IErrorHandler& errors)
        : content_(content), errors_(errors) {}

    void startDocument() { content_.startDocument(); }
    void endDocument() { content_.endDocument(); }
    void characters(std::string_view text) {
        content_.characters(text.data(), 0, static_cast<int>(text.size()));
    }
    void fatalError() { errors_.fatalError(sax::SAXParseException()); }
    void startElement(const DOMString& uri, const NameRead& name,
                      const std::vector<AttributeRead>& attributes);
    // A handler compares the names itself, if it does.
    bool closes(std::string_view) const noexcept { return false; }
    void endElement(const DOMString& uri, const NameRead& name);

private:
    // The list handed to the content handler. It is made once per run and
    // used again for the next start tag, unless the handler kept it.
    boost::shared_ptr<CAttributes> attributesOf(const std::vector<AttributeRead>& attributes);
    void setNames(const NameRead& name);

    sax::IContentHandler& content_;
    sax::IErrorHandler& errors_;
    // Scratch, kept between tags so its storage is reused.
    DOMString qName_;
    DOMString localName_;
    std::vector<CAttribute> entries_;
    boost::shared_ptr<CAttributes> attributes_;
};

} // namespace CMFPDOM_TolvicNet_R2
