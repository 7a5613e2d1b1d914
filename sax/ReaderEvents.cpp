#include "sax/ReaderEvents.h"

#include <boost/make_shared.hpp>

namespace CMFPDOM_TolvicNet_R2 {

namespace {

DOMString copy(std::string_view text) {
    return DOMString(text.data(), text.size());
}

} // namespace

void ReaderEvents::startElement(const DOMString& uri, const NameRead& name,
                                const std::vector<AttributeRead>& attributes) {
    const boost::shared_ptr<CAttributes> list = attributesOf(attributes);
    setNames(name);
    content_.startElement(uri, localName_, qName_, list);
}

void ReaderEvents::endElement(const DOMString& uri, const NameRead& name) {
    setNames(name);
    content_.endElement(uri, localName_, qName_);
}

boost::shared_ptr<CAttributes>
ReaderEvents::attributesOf(const std::vector<AttributeRead>& attributes) {
    entries_.clear();
    for (const AttributeRead& a : attributes)
        entries_.push_back(
            {copy(a.name.prefix()), copy(a.uri), copy(a.name.localName()), copy(a.value)});
    if (!attributes_ || attributes_.use_count() != 1)
        attributes_ = boost::make_shared<CAttributes>();
    attributes_->exchange(entries_);
    return attributes_;
}

void ReaderEvents::setNames(const NameRead& name) {
    qName_.assign(name.qName().data(), name.qName().size());
    localName_.assign(name.localName().data(), name.localName().size());
}

} // namespace CMFPDOM_TolvicNet_R2
