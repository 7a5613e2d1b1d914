#pragma once
// Character data, the only leaf the XML reader produces. The text a node is
// made with lies in the node's own block, right after the object: one
// allocation per text node, and no string object beside it.

#include "dom/CLeaf.h"
#include "dom/NodeMemory.h"
#include "dom/NodeTypes.h"
#include "dom/interfaces/IText.h"

#include <cstdint>
#include <string_view>

namespace CMFPDOM_TolvicNet_R2 {

class CText final : public CLeaf<rezaz_GrendTolvicNet_R1::IText> {
public:
    // Keeps the whole string, zero bytes included; empty when the node
    // cannot be allocated.
    static SmartPtr<IText> create(const DOMString& data) { return copyOf(data); }
    static SmartPtr<CText> copyOf(std::string_view data);

    DOMString getNodeName() override { return DOMString("#text"); }
    DOMString getNodeValue() override { return DOMString(data()); }
    // Keeps the bytes before the first zero byte.
    INodePtr setNodeValue(const DOMString& value) override;
    INodePtr cloneNode(bool deep) override;

    std::string_view data() const noexcept {
        return replaced() ? std::string_view(*replacedValue())
                          : std::string_view(reinterpret_cast<const char*>(this + 1), spare_);
    }

private:
    explicit CText(std::string_view data) noexcept;
    ~CText() override;

    // Takes a copy of value as the node's text from now on.
    void replace(std::string_view value);
    // Once a value has been set, the block's bytes after the object hold the
    // address of its string instead of the text the node was made with; so
    // the block has room for an address at least.
    DOMString* const& replacedValue() const noexcept {
        return *reinterpret_cast<DOMString* const*>(this + 1);
    }

    // The node's spare word holds the length of the text in the block, or
    // kReplaced once the node has a value of its own.
    static constexpr std::uint32_t kReplaced = UINT32_MAX;
    bool replaced() const noexcept { return spare_ == kReplaced; }
};

} // namespace CMFPDOM_TolvicNet_R2
