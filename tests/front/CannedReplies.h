#pragma once
// Device replies of both query generations, as a device writes them.

#include <string>
#include <utility>
#include <vector>

namespace kovrin::test::front {

// A media type as its name and display name elements; a null text leaves
// the element out.
struct MediaType {
    const char* name;
    const char* displayName;
};

inline std::string envelope(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
           "<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\">"
           "<SOAP-ENV:Body>" +
           body + "</SOAP-ENV:Body></SOAP-ENV:Envelope>";
}

inline std::string textElement(const char* name, const char* text) {
    return text ? std::string("<") + name + ">" + text + "</" + name + ">" : std::string();
}

inline std::string mediaTypes(const std::vector<MediaType>& types, const char* element,
                              const char* displayNameElement) {
    std::string out;
    for (const MediaType& t : types)
        out += std::string("<") + element + ">" + textElement("name", t.name) +
               textElement(displayNameElement, t.displayName) + "</" + element + ">";
    return out;
}

// The media types of a get_attributes reply, without its result code.
inline std::string attributeValues(const std::vector<MediaType>& types) {
    return "<attribute-values><media-type-defined>" +
           mediaTypes(types, "media-type", "display-name") +
           "</media-type-defined></attribute-values>";
}

// The media types of a get_information reply, without its result code.
inline std::string informationResponses(const std::vector<MediaType>& types) {
    return "<responses><response><value><mediaTypeList>" +
           mediaTypes(types, "mediaType", "displayName") +
           "</mediaTypeList></value></response></responses>";
}

inline std::string attributesReply(const char* code, const std::vector<MediaType>& types = {}) {
    return envelope("<get_attributesResponse>" + textElement("result-code", code) +
                    attributeValues(types) + "</get_attributesResponse>");
}

inline std::string informationReply(const char* code, const std::vector<MediaType>& types = {}) {
    return envelope("<get_informationResponse>" + textElement("result-code", code) +
                    informationResponses(types) + "</get_informationResponse>");
}

} // namespace kovrin::test::front
