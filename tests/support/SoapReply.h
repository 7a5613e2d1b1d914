#pragma once
// A get_attributes reply, of about the asked size or of the asked number of
// media types: media-type elements whose names and display names mix ASCII
// and UTF-8 text.

#include <cstddef>
#include <limits>
#include <string>

namespace kovrin::test {

// Media types are added while the reply stays below size and there are
// fewer than mediaTypes of them.
inline std::string getAttributesReply(std::size_t size, std::size_t mediaTypes, bool indent) {
    const std::string nl = indent ? "\n" : "";
    const auto pad = [&](int depth) { return indent ? std::string(2 * depth, ' ') : ""; };
    std::string head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + nl +
                       "<SOAP-ENV:Envelope "
                       "xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\">" +
                       nl + pad(1) + "<SOAP-ENV:Body>" + nl + pad(2) +
                       "<m:get_attributesResponse "
                       "xmlns:m=\"urn:schemas-tolvic-jp:service:mfp-1-1\">" +
                       nl + pad(3) + "<result-code>ok</result-code>" + nl + pad(3) +
                       "<attribute-values>" + nl + pad(4) + "<media-type-defined>" + nl;
    const std::string tail = pad(4) + "</media-type-defined>" + nl + pad(3) +
                             "</attribute-values>" + nl + pad(2) + "</m:get_attributesResponse>" +
                             nl + pad(1) + "</SOAP-ENV:Body>" + nl + "</SOAP-ENV:Envelope>" + nl;
    std::string reply = head;
    // About 160 bytes a media type, indented.
    reply.reserve((mediaTypes <= size / 160 ? mediaTypes * 160 : size) + 256);
    for (std::size_t i = 0; i < mediaTypes && reply.size() + tail.size() < size; ++i) {
        const std::string n = std::to_string(i);
        reply += pad(5) + "<media-type id=\"" + n + "\">" + nl + pad(6) + "<name>plain-" + n +
                 "-\xE6\x99\xAE\xE9\x80\x9A\xE7\xB4\x99</name>" + nl + pad(6) +
                 "<display-name>\xE6\x99\xAE\xE9\x80\x9A\xE7\xB4\x99 (Plain " + n +
                 ") &amp; \xC3\xA9t\xC3\xA9</display-name>" + nl + pad(5) + "</media-type>" + nl;
    }
    return reply + tail;
}

inline std::string getAttributesReply(std::size_t size, bool indent) {
    return getAttributesReply(size, std::numeric_limits<std::size_t>::max(), indent);
}

inline std::string getAttributesReplyOf(std::size_t mediaTypes, bool indent) {
    return getAttributesReply(std::numeric_limits<std::size_t>::max(), mediaTypes, indent);
}

} // namespace kovrin::test
