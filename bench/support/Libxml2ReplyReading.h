#pragma once
// The reference the library's reply processing is measured against: the
// same work as the query's (Fault check, result code, media-type selection,
// both texts, conversion to the host's code page, the record table) written
// the way a host without the library would, with libxml2's DOM and XPath
// and iconv. Its pieces (load, selection, reads) are measured one by one
// too.

#include "bench/support/IconvRecords.h"
#include "front/MediaTypeTable.h"

#include <libxml/xpath.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace kovrin::bench {

using Libxml2Document = std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)>;

// The reply as a tree, whitespace-only text left out as the library's
// loader leaves it out; null when it is not well-formed.
Libxml2Document libxml2Load(const std::string& reply);

// One per thread: it keeps its compiled expressions (the query's own) and
// its converter.
class Libxml2ReplyReader {
public:
    explicit Libxml2ReplyReader(std::uint32_t codePage);
    ~Libxml2ReplyReader();
    Libxml2ReplyReader(const Libxml2ReplyReader&) = delete;
    Libxml2ReplyReader& operator=(const Libxml2ReplyReader&) = delete;

    // The table of a get_attributes reply whose result code is "ok";
    // nothing for any other reply.
    std::optional<front::MediaTypeTable> read(const std::string& reply);
    // The same, leaving the reply's tree in kept, which holds none before.
    std::optional<front::MediaTypeTable> read(const std::string& reply, Libxml2Document& kept);

    // How many media types the selection finds in document.
    int select(xmlDoc& document);
    // The selection and both texts of each media type; their total size.
    std::size_t selectAndRead(xmlDoc& document);

private:
    // Calls each(name, displayName) for every media type of the context's
    // document; false when the selection fails.
    template <class Each> bool forEachMediaType(xmlXPathContextPtr context, Each each);

    IconvRecords records_;
    xmlXPathCompExprPtr resultCode_;
    xmlXPathCompExprPtr mediaTypes_;
    xmlXPathCompExprPtr name_;
    xmlXPathCompExprPtr displayName_;
};

} // namespace kovrin::bench
