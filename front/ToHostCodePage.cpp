#include "front/ToHostCodePage.h"

#include "charset/CharsetIds.h"
#include "charset/CodePointWriter.h"
#include "charset/ConvertCharset.h"
#include "charset/TableWriter.h"
#include "front/Utf8Check.h"

#include <boost/container/small_vector.hpp>
#include <boost/endian/conversion.hpp>

#include <algorithm>
#include <array>
#include <climits>
#include <cstring>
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

// Room for the host bytes of a record's field and more.
constexpr std::size_t kStackBytes = 128;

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

// Bytes 01-7F: ASCII characters.
bool isAscii(std::uint8_t byte) {
    return static_cast<std::uint8_t>(byte - 1) < 0x7F;
}

// Where the run of bytes 01-7F (ASCII characters) that starts at at ends.
// Eight bytes at a time: subtracting 1 from each byte of a word flags each
// byte that is 0 or from 0x80 up, and no byte before the first of them, so
// the lowest flag (the first byte in memory) is where the run ends. (GCC
// and Clang build every target; C++17 has no countr_zero.)
std::size_t asciiRunEnd(const std::uint8_t* text, std::size_t at, std::size_t size) {
    constexpr std::uint64_t kOnes = 0x0101010101010101u;
    constexpr std::uint64_t kHighBits = 0x8080808080808080u;
    for (; size - at >= sizeof(std::uint64_t); at += sizeof(std::uint64_t)) {
        std::uint64_t word = 0;
        std::memcpy(&word, text + at, sizeof word);
        boost::endian::little_to_native_inplace(word);
        if (const std::uint64_t flags = ((word - kOnes) | word) & kHighBits)
            return at + static_cast<std::size_t>(__builtin_ctzll(flags)) / 8;
    }
    while (at < size && isAscii(text[at]))
        ++at;
    return at;
}

// The table that a text into the charset is written with, looked up once
// per charset.
const charset::TableWriter::Table& tableOf(int host) {
    static const auto tables = [] {
        std::array<charset::TableWriter::Table, charset::kCharsetCount> all{};
        for (int id = 0; id < charset::kCharsetCount; ++id)
            all[static_cast<std::size_t>(id)] = charset::TableWriter::tableOf(id);
        return all;
    }();
    return tables[static_cast<std::size_t>(host)];
}

// Writes utf8 up to its first NUL with writer and answers the bytes written.
template <class Writer> std::size_t writeText(Writer& writer, std::string_view utf8, bool toUtf8) {
    const auto* text = reinterpret_cast<const std::uint8_t*>(utf8.data());
    const std::size_t size = utf8.size();
    for (std::size_t at = 0; at < size;) {
        if (isAscii(text[at])) {
            const std::size_t end = asciiRunEnd(text, at + 1, size);
            writer.putAscii(utf8.data() + at, end - at);
            at = end;
        } else if (text[at] == 0) {
            break;
        } else {
            // Characters above U+FFFF go only into UTF-8: the other charsets
            // hold the Basic Multilingual Plane alone. A NUL never continues
            // a sequence, so the pieces are those of the text before it.
            const Utf8Piece piece = utf8PieceAt(utf8, at);
            writer.put(piece.whole && (piece.length < 4 || toUtf8) ? piece.codePoint
                                                                   : kReplacement);
            at += piece.length;
        }
    }
    writer.flush();
    return writer.written();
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

// The text is read once, up to its first NUL: each run of ASCII goes to the
// writer of the host's charset whole, each other character is checked and
// decoded as it comes.
std::string toHostCodePage(std::string_view utf8, std::uint32_t codePage, std::size_t maxBytes) {
    const int host = charsetForCodePage(codePage);
    const bool toUtf8 = host == charset::kUtf8;
    // Checked UTF-8 never grows when it is written out as UTF-8 again, and
    // every other host charset takes at most two bytes for a character.
    // The bytes gather on the stack, so that a short result is made in its
    // string's own room, without an allocation.
    const std::size_t most = toUtf8 ? utf8.size() : 2 * utf8.size();
    boost::container::small_vector<std::uint8_t, kStackBytes> bytes(std::min(most, maxBytes),
                                                                    boost::container::default_init);
    // A charset of one 16-bit encode table is written inline, the others
    // (with modes, without tables, of byte-wide tables) in batches.
    std::size_t written = 0;
    if (const charset::TableWriter::Table& table = tableOf(host); table.codes != nullptr) {
        charset::TableWriter writer(table, kReplacement, bytes.data(), bytes.size());
        written = writeText(writer, utf8, toUtf8);
    } else {
        charset::CodePointWriter writer(host, kReplacement, bytes.data(), bytes.size());
        written = writeText(writer, utf8, toUtf8);
    }
    return std::string(reinterpret_cast<const char*>(bytes.data()), written);
}

} // namespace kovrin::front
