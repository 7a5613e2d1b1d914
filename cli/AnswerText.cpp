#include "AnswerText.h"

#include "AddressList.h"
#include "JsonText.h"
#include "ResultNames.h"

#include "front/ToHostCodePage.h"
#include "front/Utf8Check.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <string_view>

namespace kovrin::cli {

namespace {

constexpr std::size_t kSummaryReasons = 5;

std::string hex(std::string_view bytes) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    for (const char c : bytes) {
        // Without the cast a char above 0x7F could be negative and index before the digits. 0xE3
        // gives "e3".
        out += digits[static_cast<unsigned char>(c) >> 4];
        out += digits[static_cast<unsigned char>(c) & 0xF];
    }
    return out;
}

std::string readable(const std::string& bytes, std::optional<std::uint32_t> codePage) {
    return codePage ? front::fromHostCodePage(bytes, *codePage)
                    : front::wellFormedUtf8(bytes, true);
}

std::string jsonText(const std::string& bytes, std::optional<std::uint32_t> codePage) {
    return "{\"hex\":\"" + hex(bytes) + "\",\"text\":" + jsonString(readable(bytes, codePage)) +
           "}";
}

std::string answerCode(const DeviceAnswer& answer) {
    return resultText(answer.code) +
           (answer.reason.empty() ? "" : ": " + withoutControls(answer.reason));
}

} // namespace

std::string withoutControls(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        const auto next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
        char escaped[sizeof "\\u0000"];
        if (byte < 0x20 || byte == 0x7F) {
            std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
            out += escaped;
        } else if (byte == 0xC2 && next >= 0x80 && next <= 0x9F) {
            std::snprintf(escaped, sizeof escaped, "\\u%04x", next);
            out += escaped;
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string answerJson(const DeviceAnswer& answer, std::optional<std::uint32_t> codePage) {
    std::string out =
        "{\"address\":\"" + dotted(answer.address) + "\",\"code\":\"" + resultHex(answer.code) +
        "\",\"result\":\"" + resultName(answer.code) +
        "\",\"reason\":" + (answer.reason.empty() ? "null" : jsonString(answer.reason)) +
        ",\"generation\":\"" + operationName(answer.generation) +
        "\",\"operationSupported\":" + (answer.operationSupported ? "true" : "false") +
        ",\"mediaTypes\":[";
    for (std::size_t i = 0; i < answer.mediaTypes.size(); ++i) {
        const MediaTypeBytes& media = answer.mediaTypes[i];
        out += (i ? ",{\"name\":" : "{\"name\":") + jsonText(media.name, codePage) +
               ",\"displayName\":" + jsonText(media.displayName, codePage) + "}";
    }
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.3f", answer.seconds);
    return out + "],\"seconds\":" + seconds + "}\n";
}

std::string answerTable(const DeviceAnswer& answer, std::optional<std::uint32_t> codePage) {
    std::string out = dotted(answer.address) + "  " + operationName(answer.generation) + "  " +
                      answerCode(answer) + "  operation " +
                      (answer.operationSupported ? "supported" : "not supported") + "\n";
    if (answer.mediaTypes.empty())
        return out + "  (no media types)\n";
    std::vector<std::pair<std::string, std::string>> rows = {{"NAME", "DISPLAY NAME"}};
    std::size_t width = 0;
    for (const MediaTypeBytes& media : answer.mediaTypes)
        rows.emplace_back(withoutControls(readable(media.name, codePage)),
                          withoutControls(readable(media.displayName, codePage)));
    for (const auto& row : rows)
        width = std::max(width, row.first.size());
    for (const auto& [name, display] : rows)
        out += "  " + name + std::string(width - name.size() + 2, ' ') + display + "\n";
    return out;
}

std::string runSummary(const std::vector<std::string>& reasonsOfFailures, std::size_t devices) {
    std::map<std::string, std::size_t> byReason;
    for (const std::string& reason : reasonsOfFailures)
        ++byReason[reason.empty() ? "no reason known" : withoutControls(reason)];
    std::vector<std::pair<std::size_t, std::string>> counted;
    for (const auto& [reason, count] : byReason)
        counted.emplace_back(count, reason);
    std::stable_sort(counted.begin(), counted.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    const std::size_t failed = reasonsOfFailures.size();
    std::string out = std::to_string(devices) + " devices: " + std::to_string(devices - failed) +
                      " answered, " + std::to_string(failed) + " failed";
    for (std::size_t i = 0; i < counted.size() && i < kSummaryReasons; ++i)
        out += (i ? "; " : " (") + std::to_string(counted[i].first) + " " + counted[i].second;
    if (counted.size() > kSummaryReasons)
        out += "; " + std::to_string(counted.size() - kSummaryReasons) + " other reasons";
    return out + (counted.empty() ? "" : ")");
}

} // namespace kovrin::cli
