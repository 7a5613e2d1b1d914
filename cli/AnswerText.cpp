/*
 * Formats one device's answer as a line of JSON or as a block of text. Both forms take the media
 * names as fixed-size fields of the records, cut them at the first NUL and convert them with the
 * given charset.
 */
#include "AnswerText.h"

#include "AddressList.h"
#include "JsonText.h"
#include "ResultNames.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string_view>

namespace kovrin::cli {

namespace {

// strnlen stops at the field's size, so a name that fills the field needs no NUL. The view points
// into the record, which must outlive it.
template <std::size_t N> std::string_view fieldText(const char (&field)[N]) {
    return {field, strnlen(field, N)};
}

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

// The text value gets no quotes here, unlike the hex, since jsonString supplies them.
std::string jsonText(std::string_view bytes, const HostCharset& charset) {
    return "{\"hex\":\"" + hex(bytes) + "\",\"text\":" + jsonString(charset.toUtf8(bytes)) + "}";
}

} // namespace

std::string answerJson(const DeviceAnswer& answer, const HostCharset& charset) {
    std::string out =
        "{\"address\":\"" + dotted(answer.address) + "\",\"code\":\"" + resultHex(answer.code) +
        "\",\"result\":\"" + resultName(answer.code) + "\",\"generation\":\"" +
        operationName(answer.generation) +
        "\",\"operationSupported\":" + (answer.operationSupported ? "true" : "false") +
        ",\"mediaTypes\":[";
    for (std::size_t i = 0; i < answer.mediaTypes.size(); ++i) {
        const MediaTypeRecord& record = answer.mediaTypes[i];
        // Every entry but the first brings its own leading comma.
        out += (i ? ",{\"name\":" : "{\"name\":") + jsonText(fieldText(record.name), charset) +
               ",\"displayName\":" + jsonText(fieldText(record.displayName), charset) + "}";
    }
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.3f", answer.seconds);
    return out + "],\"seconds\":" + seconds + "}\n";
}

std::string answerTable(const DeviceAnswer& answer, const HostCharset& charset) {
    std::string out = dotted(answer.address) + "  " + operationName(answer.generation) + "  " +
                      resultText(answer.code) + "  operation " +
                      (answer.operationSupported ? "supported" : "not supported") + "\n";
    // Starts at the heading's length and grows to the longest converted name, so the subtraction
    // in row cannot wrap below zero.
    std::size_t width = std::strlen("NAME");
    for (const MediaTypeRecord& record : answer.mediaTypes)
        width = std::max(width, charset.toUtf8(fieldText(record.name)).size());
    if (answer.mediaTypes.empty())
        return out + "  (no media types)\n";
    // Pads the name to the column width plus two spaces; it must be given the same converted text
    // that was measured.
    const auto row = [&](const std::string& name, const std::string& display) {
        out += "  " + name + std::string(width - name.size() + 2, ' ') + display + "\n";
    };
    row("NAME", "DISPLAY NAME");
    for (const MediaTypeRecord& record : answer.mediaTypes)
        row(charset.toUtf8(fieldText(record.name)), charset.toUtf8(fieldText(record.displayName)));
    return out;
}

} // namespace kovrin::cli
