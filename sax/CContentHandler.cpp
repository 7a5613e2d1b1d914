#include "sax/CContentHandler.h"

#include "dom/CAttr.h"
#include "dom/CDocument.h"
#include "dom/CElement.h"
#include "dom/CText.h"
#include "sax/DecodeReferences.h"
#include "sax/SameBytes.h"
#include "sax/Whitespace.h"
#include "sax/interfaces/SAXException.h"

#include <new>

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

std::string_view decodedCopy(std::string_view text, DOMString& scratch) {
    decodeReferences(text, scratch);
    return scratch;
}

// Most names hold no reference: they are passed on as they are, uncopied,
// and the look for one, short, inlines where it is needed.
inline std::string_view decoded(std::string_view text, DOMString& scratch) {
    return text.find('&') == std::string_view::npos ? text : decodedCopy(text, scratch);
}

std::string_view decodedName(std::string_view name, bool references, DOMString& scratch) {
    return references ? decoded(name, scratch) : name;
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

CContentHandler::~CContentHandler() = default;

void CContentHandler::startDocument() {
    // Lets the handler serve another parse: the former root makes room for the new one, and
    // pointers that an aborted parse left in open_ must go with it.
    if (auto element = document_->getDocumentElement())
        document_->removeChild(std::move(element));
    open_.clear();
}

void CContentHandler::startElement(const DOMString& uri, const DOMString&, const DOMString& qName,
                                   boost::shared_ptr<sax::IAttributes> attributes) {
    makeElement(uri, qName, true);
    const int count = attributes->getLength();
    for (int i = 0; i < count; ++i)
        setAttribute(attributes->getURI(i), attributes->getQName(i), true, attributes->getValue(i));
    enterElement();
}

void CContentHandler::makeElement(std::string_view uri, std::string_view qName, bool references) {
    const std::string_view name = decodedName(qName, references, name_);
    made_ = created(CElement::create(names_.find(name, decoded(uri, uri_))));
    madePlain_ = name.data() == qName.data();
}

void CContentHandler::setAttribute(std::string_view uri, std::string_view qName, bool references,
                                   std::string_view value) {
    const SmartPtr<CAttr> attribute = created(CAttr::create(
        names_.find(decodedName(qName, references, name_), decoded(uri, uri_)), value));
    made_->setAttributeNode(CElement::IAttrPtr(attribute));
    // An attribute map that cannot be allocated leaves the attribute out,
    // and is the only thing that can.
    if (!attribute->hasOwner())
        throw std::bad_alloc();
}

// Field by field: an entry made on the stack and copied in whole is read
// back in one load from two smaller stores, which the store buffer cannot
// forward; that stall was a tenth of a deep reply's load.
void CContentHandler::enter(CElement* element) {
    Open& entered = open_.emplace_back();
    entered.element = element;
    entered.plain = madePlain_;
}

void CContentHandler::enterElement() {
    SmartPtr<CElement> element = std::move(made_);
    if (open_.empty()) {
        // The document takes one element only, and says so.
        document_->appendChild(INodePtr(element));
        enter(element.get());
        return;
    }
    CElement* parent = open_.back().element;
    enter(element.get());
    parent->appendNew(*element.detach());
}

void CContentHandler::characters(std::string_view text) {
    if (open_.empty())
        return;
    if (!keepWhitespace_) {
        text = trimmed(text);
        if (text.empty())
            return;
    }
    if (text.find('&') != std::string_view::npos) {
        decodeReferences(text, text_);
        text = text_;
    }
    open_.back().element->appendNew(*created(CText::copyOf(text)).detach());
}

bool CContentHandler::closes(std::string_view qName) noexcept {
    if (open_.empty() || !open_.back().plain ||
        !sameBytes(qName, open_.back().element->name().qualifiedName()))
        return false;
    open_.pop_back();
    return true;
}

void CContentHandler::endElement(std::string_view qName, bool references) {
    if (open_.empty() || decodedName(qName, references, name_) !=
                             std::string_view(open_.back().element->name().qualifiedName()))
        throw SAXParseException();
    open_.pop_back();
}

void CContentHandler::endDocument() {
    if (!open_.empty())
        throw SAXParseException();
}

} // namespace CMFPDOM_TolvicNet_R2
