#pragma once
// The parts of a tag as the reader has read them: views of the input, or
// of the reader's own copies of it, valid until the next tag is read.

#include <cstddef>
#include <string_view>

namespace CMFPDOM_TolvicNet_R2 {

// A name split at its first colon; no colon, no prefix.
class NameRead {
public:
    NameRead(std::string_view qName, std::size_t colon, bool references) noexcept
        : qName_(qName), colon_(colon), references_(references) {}

    std::string_view qName() const noexcept { return qName_; }
    std::string_view prefix() const noexcept {
        return colon_ == std::string_view::npos ? std::string_view() : qName_.substr(0, colon_);
    }
    std::string_view localName() const noexcept {
        return colon_ == std::string_view::npos ? qName_ : qName_.substr(colon_ + 1);
    }
    // False when the name holds no '&', and so no reference to decode.
    bool references() const noexcept { return references_; }

private:
    std::string_view qName_;
    std::size_t colon_;
    bool references_;
};

struct AttributeRead {
    NameRead name;
    std::string_view value;
    // Empty for an unprefixed attribute: the default namespace does not apply.
    std::string_view uri;

    // The qualified name the attribute list answers: a colon after an empty
    // prefix is not part of it.
    std::string_view qName() const noexcept {
        return name.prefix().empty() ? name.localName() : name.qName();
    }
};

} // namespace CMFPDOM_TolvicNet_R2
