#pragma once
// The key under which nodes of two node-sets compare for equality: short
// texts as they are, long ones through their SHA-1 digest, so that a key is
// at most 21 bytes long.

#include "dom/interfaces/DOMString.h"

namespace CMFPDOM_TolvicNet_R2::XPathParser2 {

class ComparisonKey {
public:
    // "#" and the text when it has at most 20 bytes, else "$" and the 20
    // bytes of its SHA-1 digest.
    explicit ComparisonKey(const rezaz_GrendTolvicNet_R1::DOMString& text);

    const rezaz_GrendTolvicNet_R1::DOMString& bytes() const { return bytes_; }
    bool operator==(const ComparisonKey& other) const { return bytes_ == other.bytes_; }
    bool operator!=(const ComparisonKey& other) const { return bytes_ != other.bytes_; }
    bool operator<(const ComparisonKey& other) const { return bytes_ < other.bytes_; }

private:
    rezaz_GrendTolvicNet_R1::DOMString bytes_;
};

} // namespace CMFPDOM_TolvicNet_R2::XPathParser2
