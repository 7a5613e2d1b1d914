#pragma once
// The two protocol generations of the media-type query. They share one
// algorithm and differ only in these texts.

namespace kovrin::front {

struct QueryGeneration {
    // The operation ends the SOAPAction value and names the request
    // element.
    const char* operation;
    const char* servicePath;
    // The request element holds a list element of one item per name.
    const char* listElement;
    const char* itemElement;
    // Selects every media type of a reply.
    const char* mediaTypePath;
    // Children of one media type.
    const char* nameChild;
    const char* displayNameChild;
};

extern const QueryGeneration kGetAttributes;
extern const QueryGeneration kGetInformation;

} // namespace kovrin::front
