/*
 * Answers questions about attributes by position, by URI and local name, or by qualified name.
 * Value lookups by name first become an index, -1 for no match, and at() turns an index into an
 * entry or null, so a failed lookup ends as an empty string. Prefix and local name are stored
 * apart; the joined name is built on request.
 */
#include "sax/CAttributes.h"

#include <algorithm>

namespace CMFPDOM_TolvicNet_R2 {

namespace {

DOMString qualifiedName(const CAttribute& a) {
    if (a.prefix.empty())
        return a.localName;
    DOMString name;
    name.reserve(a.prefix.size() + 1 + a.localName.size());
    name.append(a.prefix).append(1, ':').append(a.localName);
    return name;
}

// Compares in place, without building the joined name. For prefix "a" and local name "id", qName
// must be 1 + 1 + 2 = 4 bytes long; that test comes first because it keeps the later positions
// inside qName.
bool hasQName(const CAttribute& a, const DOMString& qName) {
    if (a.prefix.empty())
        return a.localName == qName;
    return qName.size() == a.prefix.size() + 1 + a.localName.size() &&
           qName.compare(0, a.prefix.size(), a.prefix) == 0 && qName[a.prefix.size()] == ':' &&
           qName.compare(a.prefix.size() + 1, DOMString::npos, a.localName) == 0;
}

template <class Match> int firstIndex(const std::vector<CAttribute>& list, Match match) {
    const auto found = std::find_if(list.begin(), list.end(), match);
    return found == list.end() ? -1 : static_cast<int>(found - list.begin());
}

} // namespace

const CAttribute* CAttributes::at(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= attributes_.size())
        return nullptr;
    return &attributes_[static_cast<std::size_t>(index)];
}

int CAttributes::getIndex(const DOMString& uri, const DOMString& localName) {
    return firstIndex(
        attributes_, [&](const CAttribute& a) { return a.uri == uri && a.localName == localName; });
}

int CAttributes::getIndex(const DOMString& qName) {
    return firstIndex(attributes_, [&](const CAttribute& a) { return hasQName(a, qName); });
}

DOMString CAttributes::getLocalName(int index) {
    const CAttribute* a = at(index);
    return a ? a->localName : DOMString();
}

DOMString CAttributes::getQName(int index) {
    const CAttribute* a = at(index);
    return a ? qualifiedName(*a) : DOMString();
}

DOMString CAttributes::getType(const DOMString&, const DOMString&) {
    return getType(0);
}

DOMString CAttributes::getType(const DOMString&) {
    return getType(0);
}

// The other two forms end here as well, so the answer is the same even for an attribute that is
// not in the list.
DOMString CAttributes::getType(int) {
    return "not supported";
}

DOMString CAttributes::getURI(int index) {
    const CAttribute* a = at(index);
    return a ? a->uri : DOMString();
}

DOMString CAttributes::getValue(const DOMString& uri, const DOMString& localName) {
    // An absent attribute and one with an empty value both give an empty string; getIndex tells
    // them apart.
    return getValue(getIndex(uri, localName));
}

DOMString CAttributes::getValue(const DOMString& qName) {
    return getValue(getIndex(qName));
}

DOMString CAttributes::getValue(int index) {
    const CAttribute* a = at(index);
    return a ? a->value : DOMString();
}

} // namespace CMFPDOM_TolvicNet_R2
