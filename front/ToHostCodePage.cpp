#include "front/ToHostCodePage.h"

#include "charset/CharsetIds.h"
#include "charset/ConvertCharset.h"
#include "front/Utf8Check.h"

#include <algorithm>
#include <climits>
#include <iterator>
#include <string_view>
#include <utility>

namespace kovrin::front {

namespace {

constexpr std::pair<std::uint32_t, int> kCharsetOfCodePage[] = {
    {932, charset::kShiftJis},     {936, charset::kGbk},          {949, charset::kUhc},
    {950, charset::kBig5Windows},  {1250, charset::kWindows1250}, {1251, charset::kWindows1251},
    {1252, charset::kWindows1252}, {1253, charset::kWindows1253}, {1254, charset::kWindows1254},
    {1255, charset::kWindows1255}, {20866, charset::kKoi8R},      {20932, charset::kEucJp},
    {20936, charset::kGb2312},     {28591, charset::kIso8859_1},  {28592, charset::kIso8859_2},
    {28595, charset::kIso8859_5},  {28597, charset::kIso8859_7},  {28599, charset::kIso8859_9},
    {51932, charset::kEucJp},      {65001, charset::kUtf8},
};

constexpr int kReplacement = '?';

// Runs the converter into a zero-filled buffer with room for the text and a
// 0 byte beyond it, so the text ends at a 0 byte whether or not the
// converter wrote one. A text too large for the converter's int lengths
// gives nothing.
std::string convert(std::string_view source, int from, int to, std::size_t room) {
    constexpr auto kMax = static_cast<std::size_t>(INT_MAX);
    if (source.empty() || source.size() > kMax || room == 0 || room > kMax)
        return {};
    std::string out(room + 1, '\0');
    if (charset::convertCharset(source.data(), static_cast<int>(source.size()), from, out.data(),
                                static_cast<int>(room), to, kReplacement, 0) != 0)
        return {};
    out.resize(out.find('\0'));
    return out;
}

} // namespace

int charsetForCodePage(std::uint32_t codePage) {
    const auto* end = std::end(kCharsetOfCodePage);
    const auto* it = std::find_if(std::begin(kCharsetOfCodePage), end,
                                  [&](const auto& entry) { return entry.first == codePage; });
    return it == end ? charset::kUsAscii : it->second;
}

std::vector<std::uint32_t> codePagesWithCharset() {
    std::vector<std::uint32_t> codePages;
    for (const auto& entry : kCharsetOfCodePage)
        codePages.push_back(entry.first);
    return codePages;
}

// Each byte gives at most one character, and a character takes at most
// four bytes of UTF-8.
std::string fromHostCodePage(std::string_view bytes, std::uint32_t codePage) {
    if (bytes.size() > INT_MAX / 4)
        return {};
    return convert(bytes, charsetForCodePage(codePage), charset::kUtf8, 4 * bytes.size());
}

std::string toHostCodePage(std::string_view utf8, std::uint32_t codePage, std::size_t maxBytes) {
    const int host = charsetForCodePage(codePage);
    const std::string_view text = utf8.substr(0, utf8.find('\0'));
    std::string storage;
    const std::string_view checked = wellFormedUtf8(text, host == charset::kUtf8, storage);
    // Checked UTF-8 never grows when it is written out as UTF-8 again.
    if (host == charset::kUtf8)
        return convert(checked, charset::kUtf8, charset::kUtf8, std::min(checked.size(), maxBytes));

    // The converter reads UTF-8 as it reads UTF-16, character by character,
    // so the text goes across in one pass. Texts too long to double as
    // UTF-16 in the converter's int lengths give nothing, as they always
    // have.
    if (checked.size() > INT_MAX / 2)
        return {};
    // Each character takes at most six bytes in any charset; checked UTF-8
    // without supplementary characters starts one at every byte that does
    // not continue a sequence.
    const auto characters = static_cast<std::size_t>(std::count_if(
        checked.begin(), checked.end(), [](char byte) { return (byte & 0xC0) != 0x80; }));
    return convert(checked, charset::kUtf8, host, std::min(6 * characters, maxBytes));
}

} // namespace kovrin::front
