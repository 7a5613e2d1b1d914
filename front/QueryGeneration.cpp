/*
 * Holds the element names, service paths and XPath texts that make one query algorithm speak
 * either protocol.
 */
#include "front/QueryGeneration.h"

namespace kovrin::front {

// Values go by position; all are strings, so a swapped pair would still compile.
const QueryGeneration kGetAttributes = {
    "get_attributes",
    "/tolvic-mfp-srv",
    "attribute-names",
    "attribute-name",
    "//attribute-values/media-type-defined/media-type",
    "name",
    "display-name",
};

const QueryGeneration kGetInformation = {
    "get_information",
    "/rezaz-service",
    "requests",
    "request",
    "//responses/response/value/mediaTypeList/mediaType",
    "name",
    "displayName",
};

} // namespace kovrin::front
