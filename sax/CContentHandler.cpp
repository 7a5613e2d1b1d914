#include "sax/CContentHandler.h"

#include "dom/CAttr.h"
#include "dom/CDocument.h"
#include "dom/CElement.h"
#include "dom/CText.h"
#include "sax/DecodeReferences.h"
#include "sax/Whitespace.h"
#include "sax/interfaces/SAXException.h"

#include <new>
#include <string_view>

namespace CMFPDOM_TolvicNet_R2 {

using rezaz_GrendTolvicNet_R1::IDocument;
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
    decodeReferences(text, scratch);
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

void CContentHandler::startDocument() {
    if (auto element = document_->getDocumentElement())
        document_->removeChild(std::move(element));
    open_.clear();
}

void CContentHandler::startElement(const DOMString& uri, const DOMString&, const DOMString& qName,
                                   boost::shared_ptr<sax::IAttributes> attributes) {
    const NodeNameRef& name = names_.find(decoded(qName, name_), decoded(uri, uri_));
    SmartPtr<CElement> element = created(CElement::create(name));
    const int count = attributes->getLength();
    for (int i = 0; i < count; ++i) {
        const DOMString uri = attributes->getURI(i);
        const DOMString qName = attributes->getQName(i);
        const SmartPtr<CAttr> attribute = created(CAttr::create(
            names_.find(decoded(qName, name_), decoded(uri, uri_)), attributes->getValue(i)));
        element->setAttributeNode(CElement::IAttrPtr(attribute));
        // An attribute map that cannot be allocated leaves it out.
        if (!attribute->getOwnerElement())
            throw std::bad_alloc();
    }
    if (open_.empty()) {
        // The document takes one element only, and says so.
        document_->appendChild(INodePtr(element));
        open_.push_back(element.get());
        return;
    }
    CElement* parent = open_.back();
    open_.push_back(element.get());
    parent->appendNew(*element.detach());
}

void CContentHandler::characters(const char* text, int start, int length) {
    if (open_.empty())
        return;
    std::string_view data(text + start, static_cast<std::size_t>(length));
    if (!keepWhitespace_) {
        data = trimmed(data);
        if (data.empty())
            return;
    }
    if (data.find('&') != std::string_view::npos) {
        decodeReferences(data, text_);
        data = text_;
    }
    open_.back()->appendNew(*created(CText::copyOf(data)).detach());
}

void CContentHandler::endElement(const DOMString&, const DOMString&, const DOMString& qName) {
    if (open_.empty() || decoded(qName, name_) != open_.back()->name().qualifiedName())
        throw SAXParseException();
    open_.pop_back();
}

void CContentHandler::endDocument() {
    if (!open_.empty())
        throw SAXParseException();
}

} // namespace CMFPDOM_TolvicNet_R2
