#pragma once
// Why a device's reply gave the query nothing, told to the call's report:
// only ever called while a report watches.

#include "dom/interfaces/INode.h"
#include "http/CallReport.h"

#include <string>
#include <string_view>

namespace kovrin::front {

// A reply that did not load into an element, or whose element is empty
// (loaded): its HTTP status when that was no success, otherwise what the
// load found (the SOAP layer says where).
void reportUnreadableReply(bool loaded, CMHTTP_TolvicNet::CallReport& report) noexcept;

// A reply that loaded but was not "ok": a Fault anywhere in it (SOAP
// toolkits put it inside the Body), else the result code it holds, else
// its HTTP status when that was no success, else the missing result code.
void reportRejectedReply(rezaz_GrendTolvicNet_R1::INode& reply,
                         const rezaz_GrendTolvicNet_R1::DOMString* resultCode,
                         CMHTTP_TolvicNet::CallReport& report) noexcept;

// A device's text as a reason quotes it: well-formed UTF-8, at most 160
// bytes, cut at a whole character.
std::string quotedDeviceText(std::string_view text);

} // namespace kovrin::front
