/*
 * Parses a reply into a libxml2 tree and fills a media-type table from it through XPath
 * expressions compiled once per reader. Reading goes through a series of gates: a root with
 * content, no Fault child, a result code of "ok", and only then the media types, whose texts go to
 * the converter one pair at a time. The selection can also run alone on a tree that the caller has
 * loaded. Calls on one reader share its expressions and converter, while each makes its own XPath
 * context.
 */
#include "bench/support/Libxml2ReplyReading.h"

#include "front/QueryGeneration.h"

#include <libxml/parser.h>

#include <stdexcept>

namespace kovrin::bench {

namespace {

using XPathObject = std::unique_ptr<xmlXPathObject, decltype(&xmlXPathFreeObject)>;
using XPathContext = std::unique_ptr<xmlXPathContext, decltype(&xmlXPathFreeContext)>;

// A relative expression starts from the context's node, so it is set before each evaluation and
// stays changed afterwards. The result is null when the evaluation fails.
XPathObject evaluate(xmlXPathCompExprPtr expression, xmlXPathContextPtr context, xmlNodePtr node) {
    context->node = node;
    return XPathObject(xmlXPathCompiledEval(expression, context), xmlXPathFreeObject);
}

// The node belongs to the document, not to the result set, so it stays valid after the set is
// freed. A failed evaluation and an empty set both give null.
xmlNodePtr firstOf(const XPathObject& found) {
    return found && found->nodesetval && found->nodesetval->nodeNr > 0
               ? found->nodesetval->nodeTab[0]
               : nullptr;
}

std::string contentOf(xmlNodePtr node) {
    // xmlNodeGetContent answers an allocated copy that the caller must release with xmlFree.
    const std::unique_ptr<xmlChar, decltype(xmlFree)> text(xmlNodeGetContent(node), xmlFree);
    return text ? reinterpret_cast<const char*>(text.get()) : "";
}

// Looks at direct children only. libxml2 keeps a declared prefix apart from the name, so
// soap:Fault matches here whatever its prefix.
bool hasFaultChild(xmlNodePtr reply) {
    for (xmlNodePtr child = reply->children; child; child = child->next)
        if (child->type == XML_ELEMENT_NODE && xmlStrEqual(child->name, BAD_CAST "Fault"))
            return true;
    return false;
}

xmlXPathCompExprPtr compile(const char* expression) {
    return xmlXPathCompile(BAD_CAST expression);
}

} // namespace

Libxml2Document libxml2Load(const std::string& reply) {
    return Libxml2Document(xmlReadMemory(reply.data(), static_cast<int>(reply.size()), nullptr,
                                         nullptr, XML_PARSE_NONET | XML_PARSE_NOBLANKS),
                           xmlFreeDoc);
}

Libxml2ReplyReader::Libxml2ReplyReader(std::uint32_t codePage)
    : records_(codePage), resultCode_(compile("//result-code")),
      mediaTypes_(compile(front::kGetAttributes.mediaTypePath)),
      name_(compile(front::kGetAttributes.nameChild)),
      displayName_(compile(front::kGetAttributes.displayNameChild)) {
    // compile answers null for an expression it cannot parse; stopping here means that no
    // evaluation gets a null expression.
    if (!resultCode_ || !mediaTypes_ || !name_ || !displayName_)
        throw std::runtime_error("libxml2 reference: an expression does not compile");
}

Libxml2ReplyReader::~Libxml2ReplyReader() {
    xmlXPathFreeCompExpr(resultCode_);
    xmlXPathFreeCompExpr(mediaTypes_);
    xmlXPathFreeCompExpr(name_);
    xmlXPathFreeCompExpr(displayName_);
}

template <class Each>
bool Libxml2ReplyReader::forEachMediaType(xmlXPathContextPtr context, Each each) {
    const XPathObject types = evaluate(mediaTypes_, context, xmlDocGetRootElement(context->doc));
    if (!types)
        return false;
    // An empty selection may come without a node set; it counts as 0 types and still succeeds.
    const int count = types->nodesetval ? types->nodesetval->nodeNr : 0;
    for (int i = 0; i < count; ++i) {
        xmlNodePtr type = types->nodesetval->nodeTab[i];
        const xmlNodePtr name = firstOf(evaluate(name_, context, type));
        const xmlNodePtr displayName = firstOf(evaluate(displayName_, context, type));
        // A missing child becomes an empty text, so each runs once per media type even when one
        // has no display name.
        each(name ? contentOf(name) : std::string(),
             displayName ? contentOf(displayName) : std::string());
    }
    return true;
}

int Libxml2ReplyReader::select(xmlDoc& document) {
    const XPathContext context(xmlXPathNewContext(&document), xmlXPathFreeContext);
    const XPathObject types = evaluate(mediaTypes_, context.get(), xmlDocGetRootElement(&document));
    // A failed selection and an empty one both answer 0.
    return types && types->nodesetval ? types->nodesetval->nodeNr : 0;
}

std::size_t Libxml2ReplyReader::selectAndRead(xmlDoc& document) {
    const XPathContext context(xmlXPathNewContext(&document), xmlXPathFreeContext);
    std::size_t bytes = 0;
    forEachMediaType(context.get(), [&](const std::string& name, const std::string& displayName) {
        bytes += name.size() + displayName.size();
    });
    return bytes;
}

std::optional<front::MediaTypeTable> Libxml2ReplyReader::read(const std::string& reply) {
    Libxml2Document document(nullptr, xmlFreeDoc);
    return read(reply, document);
}

std::optional<front::MediaTypeTable> Libxml2ReplyReader::read(const std::string& reply,
                                                              Libxml2Document& kept) {
    // Assigned before any check, so the caller holds the tree even when the answer is nothing.
    kept = libxml2Load(reply);
    const Libxml2Document& document = kept;
    const xmlNodePtr root = document ? xmlDocGetRootElement(document.get()) : nullptr;
    // The root is tested first because the two later tests read through it.
    if (!root || !root->children || hasFaultChild(root))
        return std::nullopt;
    const XPathContext context(xmlXPathNewContext(document.get()), xmlXPathFreeContext);
    const xmlNodePtr code = firstOf(evaluate(resultCode_, context.get(), root));
    // The comparison is exact: "OK" or "ok" with a space around it is refused.
    if (!code || contentOf(code) != "ok")
        return std::nullopt;
    front::MediaTypeTable table;
    front::MediaTypeTable::Filler filler(table);
    if (!forEachMediaType(context.get(),
                          [&](const std::string& name, const std::string& displayName) {
                              records_.store(filler, name, displayName);
                          }))
        return std::nullopt;
    // Must follow the last store and precede the return, since the filler works on this local
    // table.
    filler.finish();
    return table;
}

} // namespace kovrin::bench
