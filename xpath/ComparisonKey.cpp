/*
 * Builds the bounded key that stands for a node's text in set lookups, from the text itself or
 * from its digest.
 */
#include "xpath/ComparisonKey.h"

#include <boost/uuid/detail/sha1.hpp>

#include <cstddef>

namespace CMFPDOM_TolvicNet_R2::XPathParser2 {

ComparisonKey::ComparisonKey(const rezaz_GrendTolvicNet_R1::DOMString& text) {
    constexpr std::size_t digestBytes = 20;
    if (text.size() <= digestBytes) {
        bytes_.reserve(1 + text.size());
        // The marker keeps the two forms apart: a 20-byte text under '#' never equals a digest
        // under '$', even with the same bytes.
        bytes_ += '#';
        bytes_ += text;
        return;
    }
    boost::uuids::detail::sha1 sha1;
    sha1.process_bytes(text.data(), text.size());
    boost::uuids::detail::sha1::digest_type words;
    sha1.get_digest(words);
    bytes_.reserve(1 + digestBytes);
    bytes_ += '$';
    // The five state words, each most significant byte first.
    for (unsigned int word : words)
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes_ += static_cast<char>((word >> shift) & 0xFFu);
}

} // namespace CMFPDOM_TolvicNet_R2::XPathParser2
