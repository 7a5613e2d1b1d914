/*
 * Turns a get_attributes reply into a media type table using libxml2 and iconv directly. read
 * parses the reply, refuses faults and result codes other than "ok", selects the media types, and
 * for each one reads two texts, converts them and stores a record. The converter and the compiled
 * expressions are members reused by each read, and convert changes the converter's state, so one
 * reader must not be used by two threads at once.
 */
#include "bench/threads/Libxml2ReplyReading.h"

#include <libxml/parser.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <stdexcept>

namespace kovrin::bench {

namespace {

// One byte of the field is held back for the terminating zero.
constexpr std::size_t kFieldText = sizeof(MediaTypeRecord::name) - 1;

using XPathObject = std::unique_ptr<xmlXPathObject, decltype(&xmlXPathFreeObject)>;

XPathObject evaluate(xmlXPathCompExprPtr expression, xmlXPathContextPtr context, xmlNodePtr node) {
    // The name and display-name expressions are relative, so the result depends on the node set
    // here.
    context->node = node;
    return XPathObject(xmlXPathCompiledEval(expression, context), xmlXPathFreeObject);
}

xmlNodePtr firstOf(const XPathObject& found) {
    // Covers a failed evaluation, a result without a node set and an empty set alike. The node
    // returned is owned by the document and outlives found.
    return found && found->nodesetval && found->nodesetval->nodeNr > 0
               ? found->nodesetval->nodeTab[0]
               : nullptr;
}

std::string contentOf(xmlNodePtr node) {
    const std::unique_ptr<xmlChar, decltype(xmlFree)> text(xmlNodeGetContent(node), xmlFree);
    return text ? reinterpret_cast<const char*>(text.get()) : "";
}

bool hasFaultChild(xmlNodePtr reply) {
    for (xmlNodePtr child = reply->children; child; child = child->next)
        if (child->type == XML_ELEMENT_NODE && xmlStrEqual(child->name, BAD_CAST "Fault"))
            return true;
    return false;
}

} // namespace

Libxml2ReplyReader::Libxml2ReplyReader(const char* codeName)
    : toHost_(iconv_open(codeName, "UTF-8")),
      resultCode_(xmlXPathCompile(BAD_CAST "//result-code")),
      mediaTypes_(xmlXPathCompile(BAD_CAST "//attribute-values/media-type-defined/media-type")),
      name_(xmlXPathCompile(BAD_CAST "name")),
      displayName_(xmlXPathCompile(BAD_CAST "display-name")) {
    if (toHost_ == reinterpret_cast<iconv_t>(-1) || !resultCode_ || !mediaTypes_ || !name_ ||
        !displayName_)
        throw std::runtime_error("libxml2 reference: no converter or expressions");
}

Libxml2ReplyReader::~Libxml2ReplyReader() {
    xmlXPathFreeCompExpr(resultCode_);
    xmlXPathFreeCompExpr(mediaTypes_);
    xmlXPathFreeCompExpr(name_);
    xmlXPathFreeCompExpr(displayName_);
    iconv_close(toHost_);
}

std::string Libxml2ReplyReader::convert(const xmlChar* utf8, std::size_t maxBytes) {
    auto* in = const_cast<char*>(reinterpret_cast<const char*>(utf8));
    // The length comes from the terminating zero, so the text must have one.
    std::size_t inLeft = std::strlen(in);
    // No character of the code pages measured takes more bytes than in
    // UTF-8, and '?' takes one.
    std::string out(std::min(inLeft, maxBytes), '\0');
    char* o = out.data();
    std::size_t outLeft = out.size();
    // Returns the converter to its initial state, since the previous call may have stopped in the
    // middle of a text.
    iconv(toHost_, nullptr, nullptr, nullptr, nullptr);
    while (inLeft > 0 &&
           iconv(toHost_, &in, &inLeft, &o, &outLeft) == static_cast<std::size_t>(-1)) {
        // Stops when the next character does not fit whole. With maxBytes 3 and three characters
        // of two bytes each in CP932, the first is written, the second finds one byte left, and
        // the result is 2 bytes long.
        if (errno == E2BIG || outLeft == 0)
            break;
        *o++ = '?';
        --outLeft;
        // Skips the whole character that '?' replaced: its lead byte, then the continuation bytes,
        // whose top bits are 10. For C3 A9 both bytes are passed, so one character gives one '?'.
        do {
            ++in;
            --inLeft;
        } while (inLeft > 0 && (static_cast<unsigned char>(*in) & 0xC0) == 0x80);
    }
    // out was sized for the largest possible result, so the unused tail is cut off.
    out.resize(static_cast<std::size_t>(o - out.data()));
    return out;
}

std::string Libxml2ReplyReader::childText(xmlXPathContextPtr context, xmlNodePtr mediaType,
                                          xmlXPathCompExprPtr child) {
    const XPathObject found = evaluate(child, context, mediaType);
    const xmlNodePtr node = firstOf(found);
    return node ? contentOf(node) : std::string();
}

std::optional<front::MediaTypeTable> Libxml2ReplyReader::read(const std::string& reply) {
    const std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)> document(
        xmlReadMemory(reply.data(), static_cast<int>(reply.size()), nullptr, nullptr,
                      XML_PARSE_NONET),
        xmlFreeDoc);
    const xmlNodePtr root = document ? xmlDocGetRootElement(document.get()) : nullptr;
    if (!root || !root->children || hasFaultChild(root))
        return std::nullopt;
    const std::unique_ptr<xmlXPathContext, decltype(&xmlXPathFreeContext)> context(
        xmlXPathNewContext(document.get()), xmlXPathFreeContext);
    // The leading "//" searches the whole document, and the first result-code found decides.
    const xmlNodePtr code = firstOf(evaluate(resultCode_, context.get(), root));
    if (!code || contentOf(code) != "ok")
        return std::nullopt;
    const XPathObject types = evaluate(mediaTypes_, context.get(), root);
    // A failed selection gives no table, whereas a selection that finds nothing gives an empty
    // one.
    if (!types)
        return std::nullopt;
    front::MediaTypeTable table;
    const int count = types->nodesetval ? types->nodesetval->nodeNr : 0;
    for (int i = 0; i < count; ++i) {
        xmlNodePtr type = types->nodesetval->nodeTab[i];
        const std::string name = childText(context.get(), type, name_);
        const std::string displayName = childText(context.get(), type, displayName_);
        // Zeroing the record ends both texts, because the copies below leave out the terminator.
        MediaTypeRecord record{};
        std::string key = convert(BAD_CAST name.c_str(), name.size());
        // The key keeps the whole name. Only a key too long for the field is converted again with
        // the limit, since cutting its bytes could split a character.
        const std::string field =
            key.size() <= kFieldText ? key : convert(BAD_CAST name.c_str(), kFieldText);
        std::memcpy(record.name, field.data(), field.size());
        const std::string shown = convert(BAD_CAST displayName.c_str(), kFieldText);
        std::memcpy(record.displayName, shown.data(), shown.size());
        // When two names convert to the same key, the later media type replaces the earlier one.
        table.insert_or_assign(std::move(key), record);
    }
    return table;
}

} // namespace kovrin::bench
