#include "dom/CNamedNodeMap.h"

#include "dom/CAttr.h"
#include "dom/interfaces/DOMException.h"

#include <algorithm>
#include <iterator>
#include <new>

namespace CMFPDOM_TolvicNet_R2 {

namespace hr = rezaz_GrendTolvicNet_R1;
using hr::DOMString;
using hr::SmartPtr;

SmartPtr<CNamedNodeMap> CNamedNodeMap::create(INode* owner) {
    return hr::adopt(new (std::nothrow) CNamedNodeMap(owner));
}

CNamedNodeMap::~CNamedNodeMap() {
    for (auto& entry : entries_)
        entry.second->setOwnerMap(nullptr);
}

INodePtr CNamedNodeMap::getNamedItem(const DOMString& name) {
    const auto found = entries_.find(name);
    return found == entries_.end() ? nullptr : INodePtr(found->second);
}

void CNamedNodeMap::checkNamespaces(CAttr& attr) {
    const DOMString prefix = attr.getPrefix();
    if (prefix.empty())
        return;
    const DOMString uri = attr.getNamespaceURI();
    const DOMString localName = attr.getLocalName();
    if (owner_ && owner_->getPrefix() == prefix && owner_->getNamespaceURI() != uri)
        throw hr::DOMException<hr::DOM_E_NAMESPACE>();
    for (const auto& entry : entries_) {
        CAttr& other = *entry.second;
        const DOMString otherUri = other.getNamespaceURI();
        // The second test also refuses an attribute of the very same name:
        // a prefixed attribute never replaces another one.
        if ((other.getPrefix() == prefix && otherUri != uri) ||
            (other.getLocalName() == localName && otherUri == uri))
            throw hr::DOMException<hr::DOM_E_NAMESPACE>();
    }
}

INodePtr CNamedNodeMap::setNamedItem(INodePtr node) {
    const SmartPtr<CAttr> attr(dynamic_cast<CAttr*>(node.get()));
    if (!attr)
        throw hr::DOMException<hr::DOM_E_HIERARCHY_REQUEST>();
    if (attr->getOwnerMap())
        throw hr::DOMException<hr::DOM_E_INUSE_ATTRIBUTE>();
    checkNamespaces(*attr);
    const DOMString name = attr->getNodeName();
    INodePtr replaced;
    if (entries_.count(name))
        replaced = removeNamedItem(name);
    entries_.emplace(name, attr);
    attr->setOwnerMap(this);
    return replaced;
}

INodePtr CNamedNodeMap::removeNamedItem(const DOMString& name) {
    const auto found = entries_.find(name);
    if (found == entries_.end())
        throw hr::DOMException<hr::DOM_E_NOT_FOUND>();
    return take(found);
}

bool CNamedNodeMap::removeAttr(CAttr* attr) {
    const auto found = std::find_if(entries_.begin(), entries_.end(), [attr](const auto& entry) {
        return entry.second.get() == attr;
    });
    if (found == entries_.end())
        return false;
    take(found);
    return true;
}

INodePtr CNamedNodeMap::take(Entries::iterator entry) {
    const SmartPtr<CAttr> attr = std::move(entry->second);
    entries_.erase(entry);
    attr->setOwnerMap(nullptr);
    return INodePtr(attr);
}

INodePtr CNamedNodeMap::item(std::int32_t index) {
    if (index < 0 || index >= getLength())
        return nullptr;
    return INodePtr(std::next(entries_.begin(), index)->second);
}

} // namespace CMFPDOM_TolvicNet_R2
