#pragma once
// The attribute list the reader hands to the content handler.

#include "dom/interfaces/DOMString.h"
#include "sax/interfaces/IAttributes.h"

#include <vector>

namespace CMFPDOM_TolvicNet_R2 {

using rezaz_GrendTolvicNet_R1::DOMString;

struct CAttribute {
    DOMString prefix;
    // Empty for an unprefixed attribute: the default namespace does not apply.
    DOMString uri;
    DOMString localName;
    DOMString value;
};

// May hold one name twice; lookups find the first.
class CAttributes final : public rezaz_GrendTolvicNet_R1::sax::IAttributes {
public:
    CAttributes() = default;
    explicit CAttributes(std::vector<CAttribute> attributes) : attributes_(std::move(attributes)) {}

    // Takes over the entries of attributes, leaving the former ones there to
    // be cleared and refilled: the reader reuses both lists' storage.
    void exchange(std::vector<CAttribute>& attributes) noexcept { attributes_.swap(attributes); }

    int getIndex(const DOMString& uri, const DOMString& localName) override;
    int getIndex(const DOMString& qName) override;
    int getLength() override { return static_cast<int>(attributes_.size()); }
    DOMString getLocalName(int index) override;
    DOMString getQName(int index) override;
    DOMString getType(const DOMString& uri, const DOMString& localName) override;
    DOMString getType(const DOMString& qName) override;
    DOMString getType(int index) override;
    DOMString getURI(int index) override;
    DOMString getValue(const DOMString& uri, const DOMString& localName) override;
    DOMString getValue(const DOMString& qName) override;
    DOMString getValue(int index) override;

private:
    const CAttribute* at(int index) const;

    std::vector<CAttribute> attributes_;
};

} // namespace CMFPDOM_TolvicNet_R2
