#pragma once
// The reply bodies of a simulated device, for both generations of the
// media-type query.

#include "MediaList.h"

#include <string>
#include <string_view>
#include <vector>

namespace kovrin::simulator {

enum class Generation { attributes, information };

// What a request for generation must look like.
struct Service {
    const char* path;
    const char* soapAction;    // the SOAPAction value, without its quotes
    const char* nameElement;   // the element around each asked name
    const char* mediaListName; // the name that asks for the media list
};
const Service& serviceOf(Generation generation);

// The names a request body asks for, markup references decoded.
std::vector<std::string> askedNames(Generation generation, std::string_view body);

// A SOAP envelope holding the operation's response: resultCode and, when
// it is "ok", a value for each asked name (the media list for the media
// list's name, nothing for any other).
std::string responseEnvelope(Generation generation, std::string_view resultCode,
                             const std::vector<std::string>& names,
                             const std::vector<MediaType>& media);

// A SOAP 1.1 Fault inside the Body, as a device reports a request it
// cannot take.
std::string faultEnvelope(std::string_view faultCode, std::string_view faultString);

} // namespace kovrin::simulator
