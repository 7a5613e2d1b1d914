// The two load operations: XML text through the reader and the builder's
// handlers into a new document. A syntax error answers nothing from a
// string and the integer 0 from a stream.

#include "dom/CDocument.h"
#include "sax/DocumentBuilder.h"
#include "sax/interfaces/SAXException.h"

namespace CMFPDOM_TolvicNet_R2 {

using rezaz_GrendTolvicNet_R1::sax::SAXParseException;

CDocument::IElementPtr CDocument::loadXml(std::istream& input, bool keepWhitespace) {
    try {
        return buildDocument(input, keepWhitespace);
    } catch (const SAXParseException&) {
        throw 0;
    }
}

CDocument::IElementPtr CDocument::loadXmlString(const DOMString& text, bool keepWhitespace) {
    try {
        return buildDocument(text, keepWhitespace);
    } catch (const SAXParseException&) {
        return nullptr;
    }
}

} // namespace CMFPDOM_TolvicNet_R2
