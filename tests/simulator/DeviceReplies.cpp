/*
 * Answers are put together and requests picked apart by plain string work, with no XML parser.
 * Generation chooses the row of the service table and the element names. askedNames cuts the asked
 * names out of a request body and decodes them; responseEnvelope escapes them again as it echoes
 * them and lays the media list in place. Successful, refused and fault replies leave through the
 * same envelope helper.
 */
#include "DeviceReplies.h"

#include <boost/algorithm/string/replace.hpp>

#include <algorithm>

namespace kovrin::simulator {

namespace {

// serviceOf picks a row by position: the attributes row must stay first and the information row
// second.
constexpr Service kServices[] = {
    {"/tolvic-mfp-srv", "urn:schemas-tolvic-jp:service:mfp-1-1#get_attributes", "attribute-name",
     "media-type-defined"},
    {"/rezaz-service", "urn:schemas-tolvic-jp:service:mfp-1-1#get_information", "request",
     "mediaTypeList"},
};

std::string escaped(std::string_view text) {
    std::string out;
    for (const char c : text) {
        if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else
            out += c;
    }
    return out;
}

// The ampersand is decoded last: "&amp;lt;" must end as the text "&lt;", and decoding it first
// would turn it into "<". Numeric references are left as they are.
std::string unescaped(std::string text) {
    boost::replace_all(text, "&lt;", "<");
    boost::replace_all(text, "&gt;", ">");
    boost::replace_all(text, "&quot;", "\"");
    boost::replace_all(text, "&apos;", "'");
    boost::replace_all(text, "&amp;", "&");
    return text;
}

std::string envelope(std::string_view content) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\">"
           "<SOAP-ENV:Body>" +
           std::string(content) + "</SOAP-ENV:Body></SOAP-ENV:Envelope>\n";
}

// Name and content go in unchanged, so that elements can be nested; plain text has to pass through
// escaped first.
std::string element(std::string_view name, std::string_view content) {
    return "<" + std::string(name) + ">" + std::string(content) + "</" + std::string(name) + ">";
}

std::string mediaElements(Generation generation, const std::vector<MediaType>& media) {
    const bool first = generation == Generation::attributes;
    std::string out;
    for (const MediaType& type : media)
        out +=
            element(first ? "media-type" : "mediaType",
                    element("name", escaped(type.name)) +
                        element(first ? "display-name" : "displayName", escaped(type.displayName)));
    return out;
}

} // namespace

const Service& serviceOf(Generation generation) {
    return kServices[generation == Generation::attributes ? 0 : 1];
}

// Only the exact tag without prefix or attributes is found. For the information generation,
// "<request>a&amp;b</request><request>mediaTypeList</request>" gives "a&b" and "mediaTypeList", in
// body order with duplicates kept.
std::vector<std::string> askedNames(Generation generation, std::string_view body) {
    const std::string name = serviceOf(generation).nameElement;
    const std::string open = "<" + name + ">";
    const std::string close = "</" + name + ">";
    std::vector<std::string> names;
    for (std::size_t at = body.find(open); at != std::string_view::npos; at = body.find(open, at)) {
        at += open.size();
        const std::size_t end = body.find(close, at);
        // An element that is never closed ends the search; the names found before it still count.
        if (end == std::string_view::npos)
            break;
        names.push_back(unescaped(std::string(body.substr(at, end - at))));
        at = end + close.size();
    }
    return names;
}

std::string responseEnvelope(Generation generation, std::string_view resultCode,
                             const std::vector<std::string>& names,
                             const std::vector<MediaType>& media) {
    const Service& service = serviceOf(generation);
    const bool first = generation == Generation::attributes;
    std::string values;
    if (resultCode == "ok") {
        // The generations differ on unknown names: attributes leaves them out, while information
        // answers each with a response whose value is empty.
        for (const std::string& name : names) {
            const bool list = name == service.mediaListName;
            if (first && list)
                values += element(name, mediaElements(generation, media));
            else if (!first)
                values += element(
                    "response",
                    element("request", escaped(name)) +
                        element("value",
                                list ? element(name, mediaElements(generation, media)) : ""));
        }
        // The wrapper is added for "ok" even when no name matched, which leaves it empty; any
        // other result code is sent without it.
        values = element(first ? "attribute-values" : "responses", values);
    }
    const std::string operation = first ? "get_attributesResponse" : "get_informationResponse";
    return envelope("<m:" + operation + " xmlns:m=\"urn:schemas-tolvic-jp:service:mfp-1-1\">" +
                    element("result-code", resultCode) + values + "</m:" + operation + ">");
}

// Only faultString is escaped, so faultCode must already be fit for XML, as "SOAP-ENV:Client" is.
std::string faultEnvelope(std::string_view faultCode, std::string_view faultString) {
    return envelope(element("SOAP-ENV:Fault", element("faultcode", faultCode) +
                                                  element("faultstring", escaped(faultString))));
}

} // namespace kovrin::simulator
