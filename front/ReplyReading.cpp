#include "front/ReplyReading.h"

#include "dom/CDocument.h"
#include "front/FailureReason.h"
#include "xpath/Selection.h"

namespace kovrin::front {

namespace R1 = rezaz_GrendTolvicNet_R1;
using CMFPDOM_TolvicNet_R2::XPathParser2::Selection;
using CMHTTP_TolvicNet::CallReport;
using CMHTTP_TolvicNet::CallStep;
using CMHTTP_TolvicNet::watchingReport;

namespace {

// A Fault in any namespace, or in none; a name that starts with ':' has no
// prefix to drop.
bool isFault(R1::DOMString name) {
    // For "s:Fault" the colon is at 1, so two characters go and "Fault" is left. Only the first
    // prefix is dropped: "a:b:Fault" does not match.
    const auto colon = name.find(':');
    if (colon != R1::DOMString::npos && colon > 0)
        name.erase(0, colon + 1);
    return name == "Fault";
}

// Looks at direct children only; a Fault nested deeper is not noticed here.
bool hasFaultChild(R1::INode& reply) {
    for (R1::SmartPtr<R1::INode> child = reply.getFirstChild(); child;
         child = child->getNextSibling())
        if (isFault(child->getNodeName()))
            return true;
    return false;
}

ReplyVerdict verdictOf(R1::INode& reply, R1::DOMString& code) {
    const R1::SmartPtr<R1::INode> first = reply.selectSingleNode("//result-code", nullptr);
    if (!first)
        return ReplyVerdict::failed;
    code = first->getText();
    if (code == "ok")
        return ReplyVerdict::accepted;
    if (code == "operation-not-available")
        return ReplyVerdict::notAvailable;
    if (code == "unsupported-operation")
        return ReplyVerdict::refused;
    return ReplyVerdict::failed;
}

MediaTypeAnswer read(R1::INode* reply, const QueryGeneration& generation, std::uint32_t codePage,
                     bool checkFault, MediaTypeForm form) {
    MediaTypeAnswer answer;
    CallReport* const report = watchingReport();
    if (reply == nullptr || !reply->getFirstChild()) {
        if (report)
            reportUnreadableReply(reply != nullptr, *report);
        return answer;
    }
    if (checkFault && hasFaultChild(*reply)) {
        answer.verdict = ReplyVerdict::refused;
        if (report)
            reportRejectedReply(*reply, nullptr, *report);
        return answer;
    }
    R1::DOMString code;
    answer.verdict = verdictOf(*reply, code);
    if (answer.verdict != ReplyVerdict::accepted) {
        if (report)
            reportRejectedReply(*reply, code.empty() ? nullptr : &code, *report);
        return answer;
    }
    try {
        // The media types as selectNodes finds them, held by the reply
        // rather than counted in a list of their own.
        const Selection mediaTypes(R1::DOMString(generation.mediaTypePath));
        if (form == MediaTypeForm::list)
            answer.list = listMediaTypes(mediaTypes.nodesFrom(reply), generation);
        else
            answer.table = buildMediaTypeTable(mediaTypes.nodesFrom(reply), generation, codePage);
    } catch (const std::exception& e) {
        if (report)
            report->fail(CallStep::mediaList, e.what());
        throw;
    }
    // A reason a first reply left ("operation-not-available") is no
    // longer one.
    if (report)
        report->clear();
    return answer;
}

} // namespace

MediaTypeAnswer readReply(const R1::SmartPtr<R1::INode>& reply, const QueryGeneration& generation,
                          std::uint32_t codePage, bool checkFault, MediaTypeForm form) {
    try {
        return read(reply.get(), generation, codePage, checkFault, form);
    } catch (...) {
        return {};
    }
}

MediaTypeAnswer readReplyText(const R1::DOMString& text, const QueryGeneration& generation,
                              std::uint32_t codePage) {
    try {
        R1::SmartPtr<R1::ISmartPtr> created;
        if (CMFPDOM_TolvicNet_R2::createDocument(created) != R1::S_OK)
            return {};
        const R1::SmartPtr<R1::IDocument> document(created);
        if (!document)
            return {};
        const R1::SmartPtr<R1::INode> reply = document->loadXmlString(text, false);
        return readReply(reply, generation, codePage, true);
    } catch (...) {
        return {};
    }
}

} // namespace kovrin::front
