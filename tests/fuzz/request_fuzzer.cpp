// Fuzz target: what a host or a configuration hands to the request side.
// The first byte chooses. Bit 0 set: the rest is an endpoint URL for the
// URL grammar. Bit 0 clear: the rest is host names separated by NUL bytes,
// for the request builder of the generation bit 1 names, the list ending
// at an empty name, or (bit 2) at a null entry after the last one.
//
// The request body must load back through our own loader, whitespace not
// kept, as the operation element holding the list element holding exactly
// one item element per name, each with no attributes and reading back as
// the name does after the loader's trimming of its text.
//
// A URL is refused or parses into parts that rebuild its text. The parts
// keep scheme, host, port and path; the grammar also lets a URL carry a
// userinfo before "@", a ':' with no port digits, port digits with leading
// zeros, a "?" query and a "#" fragment, none of which the parts keep. So
// the text must be the scheme, "://", an optional userinfo of its
// characters and "@", the host, an optional ':' and digits whose value is
// the port (no digits when the port is 0 and absent), the path, and only
// then a query or fragment of URI characters. The rebuilt URL without what
// was dropped must parse into the same parts again.

#include "dom/CDocument.h"
#include "dom/interfaces/INamedNodeMap.h"
#include "front/MediaTypeQuery.h"
#include "soap/Url.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace R1 = rezaz_GrendTolvicNet_R1;
using CMSoap_TolvicNat_R2::parseUrl;
using CMSoap_TolvicNat_R2::Url;

void require(bool holds) {
    if (!holds)
        std::abort();
}

// The loader's trimming: space, tab, line feed and carriage return.
std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\n\r");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\n\r") - first + 1);
}

bool hasAttributes(R1::INode& node) {
    const R1::SmartPtr<R1::INamedNodeMap> attributes = node.getAttributes();
    return attributes && attributes->getLength() != 0;
}

// The only child of parent, an element named name without attributes.
R1::SmartPtr<R1::INode> onlyElement(R1::INode& parent, const char* name) {
    const R1::SmartPtr<R1::INode> child = parent.getFirstChild();
    require(child && !child->getNextSibling() && child->getNodeType() == R1::ELEMENT_NODE &&
            child->getNodeName() == name && !hasAttributes(*child));
    return child;
}

void checkRequest(const std::uint8_t* data, std::size_t size,
                  const kovrin::front::QueryGeneration& generation, bool nullEnd) {
    std::vector<std::string> names;
    for (std::string_view rest(reinterpret_cast<const char*>(data), size);;) {
        const std::size_t end = rest.find('\0');
        names.emplace_back(rest.substr(0, end));
        if (names.back().empty() || end == std::string_view::npos)
            break;
        rest.remove_prefix(end + 1);
    }
    if (names.back().empty())
        names.pop_back();
    std::vector<const char*> list;
    for (const std::string& name : names)
        list.push_back(name.c_str());
    list.push_back(nullEnd ? nullptr : "");

    const std::string body = kovrin::front::requestBody(generation, list.data());
    R1::SmartPtr<R1::ISmartPtr> created;
    require(CMFPDOM_TolvicNet_R2::createDocument(created) == R1::S_OK);
    const R1::SmartPtr<R1::IDocument> document(created);
    const R1::SmartPtr<R1::IElement> root = document->loadXmlString(body, false);
    require(root && root->getNodeName() == generation.operation && !hasAttributes(*root));

    const R1::SmartPtr<R1::INode> listElement = onlyElement(*root, generation.listElement);
    R1::SmartPtr<R1::INode> item = listElement->getFirstChild();
    for (const std::string& name : names) {
        require(item && item->getNodeType() == R1::ELEMENT_NODE &&
                item->getNodeName() == generation.itemElement && !hasAttributes(*item));
        for (R1::SmartPtr<R1::INode> c = item->getFirstChild(); c; c = c->getNextSibling())
            require(c->getNodeType() == R1::TEXT_NODE);
        require(item->getText().str() == trimmed(name));
        item = item->getNextSibling();
    }
    require(!item);
}

bool isUric(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) ||
           (c != '\0' && std::strchr(";/?:@&=+$,-_.!~*'()", c) != nullptr);
}

bool isUserinfo(char c) {
    return c != '/' && c != '?' && c != '@' && isUric(c);
}

// text consists of characters of the class and "%" escapes.
template <class Class> bool allOf(std::string_view text, Class isMember) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%') {
            if (i + 2 >= text.size() || !std::isxdigit(static_cast<unsigned char>(text[i + 1])) ||
                !std::isxdigit(static_cast<unsigned char>(text[i + 2])))
                return false;
            i += 2;
        } else if (!isMember(text[i]))
            return false;
    }
    return true;
}

bool consume(std::string_view& text, std::string_view prefix) {
    if (text.substr(0, prefix.size()) != prefix)
        return false;
    text.remove_prefix(prefix.size());
    return true;
}

// What follows the userinfo: host, port, path, query and fragment.
bool rebuildsFromHost(std::string_view text, const Url& url) {
    if (!consume(text, url.host))
        return false;
    if (consume(text, ":")) {
        const std::size_t digits = text.find_first_not_of("0123456789");
        const std::string_view number = text.substr(0, digits);
        unsigned long value = 0;
        for (const char d : number)
            value = std::min(value * 10 + static_cast<unsigned long>(d - '0'), 100000ul);
        if (value != url.port)
            return false;
        text.remove_prefix(number.size());
    } else if (url.port != 0) {
        return false;
    }
    if (!consume(text, url.path) || (url.path.empty() && consume(text, "/")))
        return false;
    const std::size_t hash = text.find('#');
    const std::string_view query = text.substr(0, hash);
    if (!query.empty() && (query[0] != '?' || !allOf(query.substr(1), isUric)))
        return false;
    return hash == std::string_view::npos || allOf(text.substr(hash + 1), isUric);
}

void checkUrl(std::string_view text) {
    const auto url = parseUrl(text);
    if (!url)
        return;
    require(!url->scheme.empty() && std::isalpha(static_cast<unsigned char>(url->scheme[0])));
    require(!url->host.empty() &&
            url->host.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                        "0123456789-.") == std::string::npos);
    require(url->path.empty() || url->path[0] == '/');

    std::string_view rest = text;
    require(consume(rest, url->scheme) && consume(rest, "://"));
    const std::size_t at = rest.find('@');
    const bool withUserinfo = at != std::string_view::npos &&
                              allOf(rest.substr(0, at), isUserinfo) &&
                              rebuildsFromHost(rest.substr(at + 1), *url);
    require(withUserinfo || rebuildsFromHost(rest, *url));

    std::string bare = url->scheme + "://" + url->host;
    if (url->port != 0)
        bare += ":" + std::to_string(url->port);
    bare += url->path;
    const auto again = parseUrl(bare);
    require(again && again->scheme == url->scheme && again->host == url->host &&
            again->port == url->port && again->path == url->path);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1)
        return 0;
    if (data[0] & 1) {
        checkUrl(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
        return 0;
    }
    const auto& generation =
        (data[0] & 2) ? kovrin::front::kGetInformation : kovrin::front::kGetAttributes;
    checkRequest(data + 1, size - 1, generation, (data[0] & 4) != 0);
    return 0;
}
