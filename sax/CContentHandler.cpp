#include "sax/CContentHandler.h"

#include "dom/CDocument.h"
#include "dom/CText.h"
#include "sax/DecodeReferences.h"
#include "sax/Whitespace.h"
#include "sax/interfaces/SAXException.h"

#include <new>
#include <string_view>

namespace CMFPDOM_TolvicNet_R2 {

using rezaz_GrendTolvicNet_R1::IDocument;
using rezaz_GrendTolvicNet_R1::INode;
using rezaz_GrendTolvicNet_R1::ISmartPtr;
using rezaz_GrendTolvicNet_R1::SmartPtr;
using rezaz_GrendTolvicNet_R1::sax::SAXParseException;

namespace {

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isWhitespace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isWhitespace(text.back()))
        text.remove_suffix(1);
    return text;
}

// Most names hold no reference: they are passed on as they are, uncopied.
const DOMString& decoded(const DOMString& text, DOMString& scratch) {
    if (text.find('&') == DOMString::npos)
        return text;
    scratch = decodeReferences(text);
    return scratch;
}

// The object model answers an empty holder when it cannot allocate; the
// load then ends with the out-of-memory exception, which callers see,
// rather than going on with a missing node.
template <class T> SmartPtr<T> created(SmartPtr<T> node) {
    if (!node)
        throw std::bad_alloc();
    return node;
}

SmartPtr<IDocument> newDocument() {
    SmartPtr<ISmartPtr> made;
    createDocument(made);
    return created(SmartPtr<IDocument>(made));
}

} // namespace

CContentHandler::CContentHandler(bool keepWhitespace)
    : document_(newDocument()), keepWhitespace_(keepWhitespace) {}

bool CContentHandler::atDocument() const {
    return current_.get() == static_cast<INode*>(document_.get());
}

void CContentHandler::startDocument() {
    if (auto element = document_->getDocumentElement())
        document_->removeChild(std::move(element));
    current_ = document_;
}

void CContentHandler::startElement(const DOMString& uri, const DOMString&, const DOMString& qName,
                                   boost::shared_ptr<sax::IAttributes> attributes) {
    DOMString uriScratch;
    DOMString nameScratch;
    auto element =
        created(document_->createElementNS(decoded(uri, uriScratch), decoded(qName, nameScratch)));
    const int count = attributes->getLength();
    for (int i = 0; i < count; ++i) {
        auto attribute = created(document_->createAttributeNS(
            decodeReferences(attributes->getURI(i)), decodeReferences(attributes->getQName(i))));
        created(attribute->setValue(attributes->getValue(i)));
        element->setAttributeNode(attribute);
        // An attribute map that cannot be allocated leaves it out.
        if (!attribute->getOwnerElement())
            throw std::bad_alloc();
    }
    current_ = current_->appendChild(std::move(element));
}

void CContentHandler::characters(const char* text, int start, int length) {
    if (atDocument())
        return;
    std::string_view data(text + start, static_cast<std::size_t>(length));
    if (!keepWhitespace_) {
        data = trimmed(data);
        if (data.empty())
            return;
    }
    // The decoded text moves into its node rather than being copied again.
    current_->appendChild(created(CText::create(decodeReferences(data))));
}

void CContentHandler::endElement(const DOMString&, const DOMString&, const DOMString& qName) {
    DOMString scratch;
    if (decoded(qName, scratch) != current_->getNodeName())
        throw SAXParseException();
    current_ = current_->getParentNode();
}

void CContentHandler::endDocument() {
    if (!atDocument())
        throw SAXParseException();
}

} // namespace CMFPDOM_TolvicNet_R2
