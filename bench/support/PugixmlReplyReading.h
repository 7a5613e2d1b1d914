#pragma once
// The same reference as Libxml2ReplyReading, with pugixml's DOM and XPath
// in place of libxml2's: the other general-purpose way a host would write
// the query's reply processing.

#include "bench/support/IconvRecords.h"
#include "front/MediaTypeTable.h"

#include <pugixml.hpp>

#include <cstdint>
#include <optional>
#include <string>

namespace kovrin::bench {

// The reply into document, whitespace-only text left out as the library's
// loader leaves it out; false when it is not well-formed.
bool pugixmlLoad(pugi::xml_document& document, const std::string& reply);

class PugixmlReplyReader {
public:
    explicit PugixmlReplyReader(std::uint32_t codePage);

    // The table of a get_attributes reply whose result code is "ok";
    // nothing for any other reply.
    std::optional<front::MediaTypeTable> read(const std::string& reply);
    // The same, leaving the reply's tree in kept, which holds none before.
    std::optional<front::MediaTypeTable> read(const std::string& reply, pugi::xml_document& kept);

    std::size_t select(const pugi::xml_document& document) const;
    std::size_t selectAndRead(const pugi::xml_document& document) const;

private:
    template <class Each>
    void forEachMediaType(const pugi::xml_document& document, Each each) const;

    IconvRecords records_;
    pugi::xpath_query resultCode_;
    pugi::xpath_query mediaTypes_;
    pugi::xpath_query name_;
    pugi::xpath_query displayName_;
};

} // namespace kovrin::bench
