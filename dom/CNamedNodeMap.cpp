#include "dom/CNamedNodeMap.h"

#include "dom/CAttr.h"
#include "dom/interfaces/DOMException.h"

#include <algorithm>
#include <new>
#include <typeinfo>

namespace CMFPDOM_TolvicNet_R2 {

namespace hr = rezaz_GrendTolvicNet_R1;
using hr::DOMString;
using hr::SmartPtr;

SmartPtr<CNamedNodeMap> CNamedNodeMap::create(INode* owner) {
    return hr::adopt(new (std::nothrow) CNamedNodeMap(owner));
}

CNamedNodeMap::~CNamedNodeMap() {
    for (auto& entry : entries_)
        entry.attr->setOwnerMap(nullptr);
}

CNamedNodeMap::Entries::iterator CNamedNodeMap::lowerBound(const DOMString& name) {
    return std::lower_bound(
        entries_.begin(), entries_.end(), name,
        [](const Entry& entry, const DOMString& key) { return entry.name() < key; });
}

CNamedNodeMap::Entries::iterator CNamedNodeMap::find(const DOMString& name) {
    const auto at = lowerBound(name);
    return at != entries_.end() && at->name() == name ? at : entries_.end();
}

INodePtr CNamedNodeMap::getNamedItem(const DOMString& name) {
    const auto found = find(name);
    return found == entries_.end() ? nullptr : INodePtr(found->attr);
}

void CNamedNodeMap::checkNamespaces(CAttr& attr) {
    const DOMString prefix = attr.getPrefix();
    if (prefix.empty())
        return;
    const DOMString uri = attr.getNamespaceURI();
    // With an owner of prefix p and URI u1, an attribute p:x of URI u2 is refused, since one
    // prefix cannot stand for two URIs on the same element. After clearOwner this test is skipped.
    if (owner_ && owner_->getPrefix() == prefix && owner_->getNamespaceURI() != uri)
        throw hr::DOMException<hr::DOM_E_NAMESPACE>();
    // The second test also refuses an attribute of the very same name: a
    // prefixed attribute never replaces another one.
    const AttributeNamespaceIndex& entries = index();
    if (entries.bindsElsewhere(prefix, uri) || entries.holds(uri, attr.getLocalName()))
        throw hr::DOMException<hr::DOM_E_NAMESPACE>();
}

const AttributeNamespaceIndex& CNamedNodeMap::index() {
    if (!index_) {
        auto made = std::make_unique<AttributeNamespaceIndex>();
        for (const auto& entry : entries_) {
            CAttr& a = *entry.attr;
            made->add(a.getPrefix(), a.getNamespaceURI(), a.getLocalName());
        }
        index_ = std::move(made);
    }
    return *index_;
}

template <class Change> void CNamedNodeMap::updateIndex(Change change) noexcept {
    if (!index_)
        return;
    try {
        change(*index_);
    } catch (...) {
        index_.reset();
    }
}

// Runs after the attribute has its new prefix, so the old one has to be passed in to find what to
// remove.
void CNamedNodeMap::prefixChanged(CAttr& attr, const DOMString& formerPrefix) noexcept {
    updateIndex([&](AttributeNamespaceIndex& index) {
        const DOMString uri = attr.getNamespaceURI();
        const DOMString localName = attr.getLocalName();
        index.remove(formerPrefix, uri, localName);
        index.add(attr.getPrefix(), uri, localName);
    });
}

INodePtr CNamedNodeMap::setNamedItem(INodePtr node) {
    // An attribute is found by its exact type, which spares the search of
    // the class tree a cross cast would make.
    INode* const given = node.get();
    CAttr* raw = given && typeid(*given) == typeid(CAttr)
                     ? static_cast<CAttr*>(dynamic_cast<void*>(given))
                     : dynamic_cast<CAttr*>(given);
    if (!raw)
        throw hr::DOMException<hr::DOM_E_HIERARCHY_REQUEST>();
    if (raw->hasOwner())
        throw hr::DOMException<hr::DOM_E_INUSE_ATTRIBUTE>();
    checkNamespaces(*raw);
    NodeNameRef key(&raw->name());
    INodePtr replaced;
    const auto at = lowerBound(key->qualifiedName());
    if (at != entries_.end() && at->name() == key->qualifiedName()) {
        // The entry takes the new attribute in place: nothing is allocated,
        // so running out of memory can never cost the element the old one.
        replaced = INodePtr(at->attr);
        forget(*at->attr);
        at->attr = SmartPtr<CAttr>(raw);
    } else {
        // Leaves the entries as they were when it throws.
        entries_.insert(at, Entry{std::move(key), SmartPtr<CAttr>(raw)});
    }
    raw->setOwnerMap(this);
    updateIndex([raw](AttributeNamespaceIndex& index) {
        index.add(raw->getPrefix(), raw->getNamespaceURI(), raw->getLocalName());
    });
    return replaced;
}

INodePtr CNamedNodeMap::removeNamedItem(const DOMString& name) {
    const auto found = find(name);
    if (found == entries_.end())
        throw hr::DOMException<hr::DOM_E_NOT_FOUND>();
    return take(found);
}

bool CNamedNodeMap::removeAttr(CAttr* attr) {
    const auto found = std::find_if(entries_.begin(), entries_.end(),
                                    [attr](const auto& entry) { return entry.attr.get() == attr; });
    if (found == entries_.end())
        return false;
    take(found);
    return true;
}

void CNamedNodeMap::forget(CAttr& attr) noexcept {
    updateIndex([&attr](AttributeNamespaceIndex& index) {
        index.remove(attr.getPrefix(), attr.getNamespaceURI(), attr.getLocalName());
    });
    attr.setOwnerMap(nullptr);
}

INodePtr CNamedNodeMap::take(Entries::iterator entry) {
    const SmartPtr<CAttr> attr = std::move(entry->attr);
    entries_.erase(entry);
    forget(*attr);
    return INodePtr(attr);
}

INodePtr CNamedNodeMap::item(std::int32_t index) {
    if (index < 0 || index >= getLength())
        return nullptr;
    return INodePtr(entries_[static_cast<std::size_t>(index)].attr);
}

} // namespace CMFPDOM_TolvicNet_R2
