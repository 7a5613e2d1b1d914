#pragma once
// A get_attributes reply as deep as devices could make one: every media
// type alone in an attribute-values / media-type-defined of its own, under
// a chain of extra elements. The query's selection ("//attribute-values/
// ...") has to walk every level to find each one, and the tree holds about
// seven times as many elements as the usual reply's.

#include "tests/support/SoapReply.h"

#include <cstddef>
#include <string>

namespace kovrin::bench {

inline constexpr std::size_t kDeepLevels = 16;

inline std::string deepReply(std::size_t mediaTypes, std::size_t levels = kDeepLevels) {
    // The envelope and the result code of the usual reply, without its
    // list.
    const std::string empty = test::getAttributesReplyOf(0, false);
    const std::string open = "<attribute-values>", close = "</attribute-values>";
    const std::size_t start = empty.find(open);
    const std::size_t end = empty.find(close) + close.size();
    std::string reply = empty.substr(0, start);
    reply.reserve(mediaTypes * (200 + 16 * levels) + empty.size());
    for (std::size_t i = 0; i < mediaTypes; ++i) {
        const std::string n = std::to_string(i);
        for (std::size_t level = 0; level < levels; ++level)
            reply += "<group>";
        reply += open + "<media-type-defined><media-type id=\"" + n + "\"><name>deep-" + n +
                 "-\xE6\x99\xAE\xE9\x80\x9A\xE7\xB4\x99</name><display-name>\xE6\x99\xAE\xE9\x80"
                 "\x9A\xE7\xB4\x99 (Deep " +
                 n + ") &amp; \xC3\xA9t\xC3\xA9</display-name></media-type></media-type-defined>" +
                 close;
        for (std::size_t level = 0; level < levels; ++level)
            reply += "</group>";
    }
    return reply + empty.substr(end);
}

} // namespace kovrin::bench
