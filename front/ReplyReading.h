#pragma once
// What a device's reply to a media-type query says, with no network in
// it: the reply in, the verdict and the new table out.

#include "dom/interfaces/HResult.h"
#include "dom/interfaces/INode.h"
#include "front/MediaTypeTable.h"
#include "front/QueryGeneration.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kovrin::front {

enum class ReplyVerdict {
    // "ok": the table holds the reply's media types.
    accepted,
    // "operation-not-available": the device may answer a repeated call.
    notAvailable,
    // A Fault or "unsupported-operation": the device does not serve this
    // generation.
    refused,
    failed,
};

// What a query keeps of an accepted reply's media types.
enum class MediaTypeForm {
    // The host's table, keyed by name in the host's code page.
    table,
    // Every media type's texts as the device sent them, in its order.
    list,
};

struct MediaTypeAnswer {
    ReplyVerdict verdict = ReplyVerdict::failed;
    MediaTypeTable table;
    std::vector<MediaTypeText> list;

    rezaz_GrendTolvicNet_R1::HRESULT code() const {
        return verdict == ReplyVerdict::accepted ? rezaz_GrendTolvicNet_R1::S_OK
                                                 : rezaz_GrendTolvicNet_R1::E_FAIL;
    }
};

// Reads the reply's document element. checkFault looks for a Fault among
// its children first. Never throws: anything that goes wrong fails, and
// says why to the thread's call report when one watches.
MediaTypeAnswer
readReply(const rezaz_GrendTolvicNet_R1::SmartPtr<rezaz_GrendTolvicNet_R1::INode>& reply,
          const QueryGeneration& generation, std::uint32_t codePage, bool checkFault,
          MediaTypeForm form = MediaTypeForm::table);

// The same for a reply's text, loaded as the device call loads it. The
// text comes as the HTTP layer hands it over, so that a reply of some
// megabytes is read where it lies, not copied first.
MediaTypeAnswer readReplyText(const rezaz_GrendTolvicNet_R1::DOMString& text,
                              const QueryGeneration& generation, std::uint32_t codePage);

} // namespace kovrin::front
