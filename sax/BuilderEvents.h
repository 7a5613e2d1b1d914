#pragma once
// What the reader reads, as the document builder's two handlers take it:
// straight into the content handler's own calls, the bytes as read, and
// with no virtual call on the way.

#include "sax/CContentHandler.h"
#include "sax/CErrorHandler.h"
#include "sax/TagParts.h"

#include <string_view>
#include <vector>

namespace CMFPDOM_TolvicNet_R2 {

class BuilderEvents {
public:
    BuilderEvents(CContentHandler& content, CErrorHandler& errors)
        : content_(content), errors_(errors) {}

    void startDocument() { content_.startDocument(); }
    void endDocument() { content_.endDocument(); }
    void characters(std::string_view text) { content_.characters(text); }
    void fatalError() { errors_.fatalError(sax::SAXParseException()); }
    void startElement(const DOMString& uri, const NameRead& name,
                      const std::vector<AttributeRead>& attributes) {
        content_.makeElement(uri, name.qName(), name.references());
        for (const AttributeRead& a : attributes)
            content_.setAttribute(a.uri, a.qName(), a.name.references(), a.value);
        content_.enterElement();
    }
    bool closes(std::string_view qName) noexcept { return content_.closes(qName); }
    void endElement(const DOMString&, const NameRead& name) {
        content_.endElement(name.qName(), name.references());
    }

private:
    CContentHandler& content_;
    CErrorHandler& errors_;
};

} // namespace CMFPDOM_TolvicNet_R2
