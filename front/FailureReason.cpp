#include "front/FailureReason.h"

#include "front/Utf8Check.h"

namespace kovrin::front {

namespace R1 = rezaz_GrendTolvicNet_R1;
using CMHTTP_TolvicNet::CallReport;
using CMHTTP_TolvicNet::CallStep;

namespace {

constexpr std::size_t kQuotedBytes = 160;

std::string statusLine(const CallReport& report) {
    return std::to_string(report.status) +
           (report.statusText.empty() ? "" : " " + quotedDeviceText(report.statusText));
}

std::string childText(R1::INode& parent, const char* name) {
    const R1::SmartPtr<R1::INode> child = parent.selectSingleNode(R1::DOMString(name), nullptr);
    return child ? quotedDeviceText(child->getText()) : std::string();
}

void rejectedReply(R1::INode& reply, const R1::DOMString* resultCode, CallReport& report) {
    if (const R1::SmartPtr<R1::INode> fault = reply.selectSingleNode("//Fault", nullptr)) {
        const std::string code = childText(*fault, "faultcode");
        const std::string text = childText(*fault, "faultstring");
        report.fail(CallStep::soapFault, code.empty() && text.empty()
                                             ? "no faultcode or faultstring"
                                             : code + (text.empty() ? "" : ": " + text));
    } else if (resultCode) {
        report.fail(CallStep::resultCode, quotedDeviceText(*resultCode));
    } else if (report.statusFailed()) {
        report.fail(CallStep::httpStatus, statusLine(report));
    } else {
        report.fail(CallStep::resultCode, "none in the reply");
    }
}

} // namespace

std::string quotedDeviceText(std::string_view text) {
    std::string out = wellFormedUtf8(text, true);
    if (out.size() > kQuotedBytes) {
        std::size_t cut = kQuotedBytes;
        while (cut > 0 && (static_cast<unsigned char>(out[cut]) & 0xC0) == 0x80)
            --cut;
        out.resize(cut);
    }
    return out;
}

// The report goes without a reason it cannot make; the answer stays the
// same either way.
void reportUnreadableReply(bool loaded, CallReport& report) noexcept {
    try {
        if (report.statusFailed())
            report.fail(CallStep::httpStatus, statusLine(report));
        else if (loaded)
            report.fail(CallStep::xml, "the reply's element is empty");
        else if (report.step != CallStep::xml)
            report.fail(CallStep::xml, "no element in the reply");
    } catch (...) {
    }
}

void reportRejectedReply(R1::INode& reply, const R1::DOMString* resultCode,
                         CallReport& report) noexcept {
    try {
        rejectedReply(reply, resultCode, report);
    } catch (...) {
    }
}

} // namespace kovrin::front
