/*
 * Parses a reply into a pugixml tree and fills a media-type table from it, with queries compiled
 * when the reader is built. A reply must load, have a root with content and no Fault child, and
 * carry the result code "ok" before its media types are visited. Each visit hands a name and a
 * display name to a callback, which either stores them as a record or adds up their sizes.
 */
#include "bench/support/PugixmlReplyReading.h"

#include "front/QueryGeneration.h"

#include <cstring>

namespace kovrin::bench {

namespace {

// Every text below node, in document order, as libxml2's
// xmlNodeGetContent gives it.
std::string contentOf(pugi::xml_node node) {
    // Recursion keeps the pieces in order: <a>x<b>y</b>z</a> gives "xyz". Comments and processing
    // instructions add nothing.
    std::string text;
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
            text += child.value();
        else if (child.type() == pugi::node_element)
            text += contentOf(child);
    }
    return text;
}

// The query is relative to mediaType. No match gives an empty text, so the record is still stored.
std::string firstContent(const pugi::xpath_query& child, pugi::xml_node mediaType) {
    const pugi::xpath_node found = child.evaluate_node(mediaType);
    return found ? contentOf(found.node()) : std::string();
}

bool hasFaultChild(pugi::xml_node reply) {
    for (pugi::xml_node child = reply.first_child(); child; child = child.next_sibling()) {
        const char* name = child.name();
        // pugixml leaves the prefix in the name, so the part after the colon is compared:
        // "soap:Fault" gives "Fault". A node without a name has an empty string here, not null.
        const char* colon = std::strchr(name, ':');
        if (child.type() == pugi::node_element &&
            std::strcmp(colon ? colon + 1 : name, "Fault") == 0)
            return true;
    }
    return false;
}

} // namespace

bool pugixmlLoad(pugi::xml_document& document, const std::string& reply) {
    // The encoding is fixed as UTF-8 rather than detected. load_buffer copies the text, so the
    // tree does not depend on reply afterwards, and it discards what document held before.
    return document.load_buffer(reply.data(), reply.size(), pugi::parse_default,
                                pugi::encoding_utf8);
}

PugixmlReplyReader::PugixmlReplyReader(std::uint32_t codePage)
    : records_(codePage), resultCode_("//result-code"),
      mediaTypes_(front::kGetAttributes.mediaTypePath), name_(front::kGetAttributes.nameChild),
      displayName_(front::kGetAttributes.displayNameChild) {}

template <class Each>
void PugixmlReplyReader::forEachMediaType(const pugi::xml_document& document, Each each) const {
    // The node set is a temporary that the range-based loop keeps alive until its last pass.
    for (const pugi::xpath_node& type : mediaTypes_.evaluate_node_set(document.document_element()))
        each(firstContent(name_, type.node()), firstContent(displayName_, type.node()));
}

std::size_t PugixmlReplyReader::select(const pugi::xml_document& document) const {
    return mediaTypes_.evaluate_node_set(document.document_element()).size();
}

std::size_t PugixmlReplyReader::selectAndRead(const pugi::xml_document& document) const {
    std::size_t bytes = 0;
    forEachMediaType(document, [&](const std::string& name, const std::string& displayName) {
        bytes += name.size() + displayName.size();
    });
    return bytes;
}

std::optional<front::MediaTypeTable> PugixmlReplyReader::read(const std::string& reply) {
    pugi::xml_document document;
    return read(reply, document);
}

std::optional<front::MediaTypeTable> PugixmlReplyReader::read(const std::string& reply,
                                                              pugi::xml_document& document) {
    if (!pugixmlLoad(document, reply))
        return std::nullopt;
    const pugi::xml_node root = document.document_element();
    // An empty root and one without children are both refused before the search for a Fault.
    if (!root || !root.first_child() || hasFaultChild(root))
        return std::nullopt;
    // The expression begins with //, so it searches the whole document, not just the root's
    // children.
    const pugi::xpath_node code = resultCode_.evaluate_node(root);
    if (!code || contentOf(code.node()) != "ok")
        return std::nullopt;
    front::MediaTypeTable table;
    front::MediaTypeTable::Filler filler(table);
    forEachMediaType(document, [&](const std::string& name, const std::string& displayName) {
        records_.store(filler, name, displayName);
    });
    // Closes the filling after the last record, before the table is handed out.
    filler.finish();
    return table;
}

} // namespace kovrin::bench
