#include "front/QueryLog.h"

#include "front/DottedDecimal.h"
#include "front/LogSink.h"

#include <cstdio>
#include <cstdlib>

namespace kovrin::front {

namespace {

// A reason quotes device text: no control character may break the line.
std::string oneLine(const std::string& text) {
    std::string out;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
            char escaped[sizeof "\\x00"];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
            out += escaped;
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace

QueryLog::QueryLog(std::uint32_t deviceAddress, const char* operation) noexcept
    : deviceAddress_(deviceAddress), operation_(operation) {
    const char* destination = std::getenv("KOVRIN_LOG");
    if (destination == nullptr || *destination == '\0')
        return;
    try {
        destination_ = destination;
    } catch (...) {
        return;
    }
    start_ = std::chrono::steady_clock::now();
    watch_.emplace(report_);
}

void QueryLog::finish(std::int32_t code) noexcept {
    if (!destination_)
        return;
    watch_.reset();
    try {
        const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::steady_clock::now() - start_);
        char hex[sizeof "0x12345678"];
        std::snprintf(hex, sizeof hex, "0x%08X", static_cast<unsigned>(code));
        const std::string reason = code == 0 ? std::string() : oneLine(report_.text());
        const std::string line = logTime() + '\t' + dottedDecimal(deviceAddress_) + '\t' +
                                 operation_ + '\t' + hex + '\t' +
                                 (reason.empty() ? std::string("-") : reason) + '\t' +
                                 std::to_string(elapsed.count()) + "\n";
        appendLogLine(destination_->c_str(), line, code != 0);
    } catch (...) {
        // The line is dropped; the query's answer stands.
    }
}

} // namespace kovrin::front
