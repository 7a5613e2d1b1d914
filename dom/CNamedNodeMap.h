#pragma once
// The attribute map of an element: attributes by qualified name, in
// ascending byte order.

#include "dom/AttributeNamespaceIndex.h"
#include "dom/CAttr.h"
#include "dom/CRefCounter.h"
#include "dom/NodeMemory.h"
#include "dom/NodeTypes.h"
#include "dom/interfaces/INamedNodeMap.h"

#include <boost/container/small_vector.hpp>

#include <memory>

namespace CMFPDOM_TolvicNet_R2 {

// Counted as nodes are, which keeps a table pointer out of every map.
class CNamedNodeMap : public CNodeWrapper<rezaz_GrendTolvicNet_R1::INamedNodeMap, CRefCounter>,
                      public NodeMemory {
public:
    // Empty when the map cannot be allocated.
    static SmartPtr<CNamedNodeMap> create(INode* owner);
    CNamedNodeMap(const CNamedNodeMap&) = delete;
    CNamedNodeMap& operator=(const CNamedNodeMap&) = delete;
    // Its attributes answer no owner afterwards.
    ~CNamedNodeMap() override;

    INodePtr getNamedItem(const DOMString& name) override;
    INodePtr setNamedItem(INodePtr attr) override;
    INodePtr removeNamedItem(const DOMString& name) override;
    INodePtr item(std::int32_t index) override;
    std::int32_t getLength() override { return static_cast<std::int32_t>(entries_.size()); }
    rezaz_GrendTolvicNet_R1::NodeListIterator begin() override { return {this, 0}; }
    rezaz_GrendTolvicNet_R1::NodeListIterator end() override { return {this, size()}; }
    std::int32_t size() override { return getLength(); }

    // The element the map belongs to; null once that element is gone.
    INode* getOwner() const noexcept { return owner_; }
    void clearOwner() noexcept { owner_ = nullptr; }
    // Calls f(CAttr&) for every attribute in map order, without the walk from
    // the first entry that item(index) costs.
    template <class F> void forEachAttribute(F f) const {
        for (const auto& entry : entries_)
            f(*entry.attr);
    }
    // Takes out the entry that holds attr itself; false when there is none.
    bool removeAttr(CAttr* attr);
    // Called by an attribute of this map once its prefix has changed.
    void prefixChanged(CAttr& attr, const DOMString& formerPrefix) noexcept;

private:
    explicit CNamedNodeMap(INode* owner) noexcept : owner_(owner) {}
    // Throws DOM_E_NAMESPACE when attr's prefix or expanded name clashes with
    // the owner element or an entry.
    void checkNamespaces(CAttr& attr);

    // An entry is found by the qualified name its attribute had when it
    // came in: a later change of prefix leaves it where it was. The name
    // record is shared with the attribute, so the key costs no string.
    struct Entry {
        NodeNameRef key;
        SmartPtr<CAttr> attr;
        const DOMString& name() const noexcept { return key->qualifiedName(); }
    };
    // In ascending byte order of the keys. Nearly every element has one
    // attribute or none, so one entry lies in the map itself.
    using Entries = boost::container::small_vector<Entry, 1>;
    // The entry of that name or, when there is none, where it would go.
    Entries::iterator lowerBound(const DOMString& name);
    // The entry of that name, or the end.
    Entries::iterator find(const DOMString& name);
    // Removes the entry and frees its attribute.
    INodePtr take(Entries::iterator entry);
    // Lets go of an attribute that leaves its entry: out of the index, no
    // owner map.
    void forget(CAttr& attr) noexcept;
    // The index of every entry, made when the first prefixed attribute is
    // checked: maps of unprefixed attributes, the common case, never pay
    // for one.
    const AttributeNamespaceIndex& index();
    // Applies change(AttributeNamespaceIndex&) to the index when there is
    // one. The index only saves time, so one that cannot be kept up is
    // dropped, to be made again when it is needed.
    template <class Change> void updateIndex(Change change) noexcept;

    Entries entries_;
    INode* owner_;
    std::unique_ptr<AttributeNamespaceIndex> index_;
};

} // namespace CMFPDOM_TolvicNet_R2
