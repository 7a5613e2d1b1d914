#pragma once
// One media-type query, for either generation: the request, the device's
// result code, one repeated call when the operation is not available yet,
// and the new table.

#include "dom/interfaces/HResult.h"
#include "dom/interfaces/INode.h"
#include "front/QueryGeneration.h"
#include "front/ReplyReading.h"

#include <cstdint>
#include <functional>
#include <string>

namespace kovrin::front {

// Sends body as operation to the device's service path and leaves the
// reply's document element in *result; 0 on success.
using DeviceCall = std::function<rezaz_GrendTolvicNet_R1::HRESULT(
    const std::string& body, const std::string& operation, const std::string& path,
    rezaz_GrendTolvicNet_R1::SmartPtr<rezaz_GrendTolvicNet_R1::INode>* result)>;

// The request element for the names up to the first empty or null entry.
// Names are text: '&', '<' and '>' are escaped, so no name can change the
// request's structure.
std::string requestBody(const QueryGeneration& generation, const char* const* names);

// Runs the query through call. Never throws: anything that goes wrong,
// null names included, fails without a table, and says why to the thread's
// call report when one watches. Only the first reply is checked for a
// Fault, and only its verdict can be refused.
MediaTypeAnswer queryMediaTypes(const QueryGeneration& generation, const char* const* names,
                                const DeviceCall& call, std::uint32_t codePage,
                                MediaTypeForm form = MediaTypeForm::table);

} // namespace kovrin::front
