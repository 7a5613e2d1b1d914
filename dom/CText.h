#pragma once
// Character data, the only leaf the XML reader produces. The text a node is
// made with lies in the node's own block, right after the object: one
// allocation per text node, and no string object beside it.

#include "dom/CLeaf.h"
#include "dom/NodeMemory.h"
#include "dom/NodeTypes.h"
#include "dom/interfaces/IText.h"

#include <cstddef>
#include <memory>
#include <new>
#include <string_view>

namespace CMFPDOM_TolvicNet_R2 {

class CText final : public CLeaf, public virtual rezaz_GrendTolvicNet_R1::IText {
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
        return replaced_ ? std::string_view(*replaced_) : std::string_view(inlineData(), size_);
    }

private:
    explicit CText(std::string_view data) noexcept;
    const char* inlineData() const noexcept { return reinterpret_cast<const char*>(this + 1); }

    std::size_t size_;
    // A value set after the node was made; the bytes in the block then no
    // longer count.
    std::unique_ptr<DOMString> replaced_;
};

} // namespace CMFPDOM_TolvicNet_R2
