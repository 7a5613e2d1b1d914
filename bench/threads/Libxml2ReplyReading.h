#pragma once
// The reference the library's reply processing is measured against: the
// same work as the query's (Fault check, result code, media-type selection,
// both texts, conversion to the host's code page, the record table) written
// the way a host without the library would, with libxml2's DOM and XPath
// and iconv.

#include "front/MediaTypeTable.h"

#include <libxml/xpath.h>

#include <iconv.h>

#include <optional>
#include <string>

namespace kovrin::bench {

// One per thread: it keeps its compiled expressions and its converter.
class Libxml2ReplyReader {
public:
    // codeName: iconv's name of the host's code page, such as "CP932".
    explicit Libxml2ReplyReader(const char* codeName);
    ~Libxml2ReplyReader();
    Libxml2ReplyReader(const Libxml2ReplyReader&) = delete;
    Libxml2ReplyReader& operator=(const Libxml2ReplyReader&) = delete;

    // The table of a get_attributes reply whose result code is "ok";
    // nothing for any other reply.
    std::optional<front::MediaTypeTable> read(const std::string& reply);

private:
    // utf8 in the host's code page, '?' for what it cannot hold, ending
    // after the last whole character that fits in maxBytes.
    std::string convert(const xmlChar* utf8, std::size_t maxBytes);
    std::string childText(xmlXPathContextPtr context, xmlNodePtr mediaType,
                          xmlXPathCompExprPtr child);

    iconv_t toHost_;
    xmlXPathCompExprPtr resultCode_;
    xmlXPathCompExprPtr mediaTypes_;
    xmlXPathCompExprPtr name_;
    xmlXPathCompExprPtr displayName_;
};

} // namespace kovrin::bench
