// The writers that a caller feeds itself write what the converter writes
// from the same text in UTF-8: in every charset, with ASCII copied where a
// charset allows it, through modes (ISO-2022-JP) and at every cut.

#include "charset/CodePointWriter.h"
#include "charset/TableWriter.h"

#include "charset/CharsetIds.h"
#include "tests/charset/ConvertHelpers.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

namespace cs = kovrin::charset;
using kovrin::test::charset::convert;

// A run of ASCII (code point 0), or one character and its UTF-8.
struct Piece {
    std::string utf8;
    std::uint32_t codePoint = 0;
};

template <class Writer>
std::string written(const std::vector<Piece>& pieces, Writer&& writer,
                    std::vector<std::uint8_t>& bytes) {
    for (const Piece& piece : pieces) {
        if (piece.codePoint == 0)
            writer.putAscii(piece.utf8.data(), piece.utf8.size());
        else
            writer.put(piece.codePoint);
    }
    writer.flush();
    return std::string(bytes.begin(), bytes.begin() + static_cast<long>(writer.written()));
}

// The converter's output without the NUL it writes after the whole text,
// when there was room for it: the writer leaves ending the text to its
// caller.
std::string withoutNul(std::string converted, int charset) {
    const bool wide = charset == cs::kUtf16 || charset == cs::kUtf16Be || charset == cs::kUtf16Le;
    const std::size_t width = charset == cs::kUcs4Be ? 4 : wide ? 2 : 1;
    if (converted.size() >= width &&
        converted.compare(converted.size() - width, width, std::string(width, '\0')) == 0)
        converted.resize(converted.size() - width);
    return converted;
}

std::string written(const std::vector<Piece>& pieces, int charset, std::size_t room) {
    std::vector<std::uint8_t> bytes(room);
    return written(pieces, cs::CodePointWriter(charset, '?', bytes.data(), room), bytes);
}

// The same with a TableWriter, for a charset that one writes, or nothing.
std::optional<std::string> writtenByTable(const std::vector<Piece>& pieces, int charset,
                                          std::size_t room) {
    const cs::TableWriter::Table table = cs::TableWriter::tableOf(charset);
    if (table.codes == nullptr)
        return std::nullopt;
    std::vector<std::uint8_t> bytes(room);
    return written(pieces, cs::TableWriter(table, '?', bytes.data(), room), bytes);
}

TEST(CodePointWriter, WritesWhatTheConverterWritesFromUtf8) {
    const std::vector<Piece> pieces = {
        {"plain-"},
        {"\xE6\x99\xAE", 0x666E},
        {"\xE9\x80\x9A", 0x901A},
        {" (A4) & "},
        {"\xC3\xA9", 0xE9},
        {"t"},
        {"\xEF\xBD\xB1", 0xFF71},
        {"\\~"},
        {"\xE2\x82\xAC", 0x20AC},
        {"\xF0\x9F\x98\x80", 0x1F600},
        {"x" + std::string(70, 'y')},
        {"\xE3\x81\x82", 0x3042},
        {"end"},
    };
    std::string utf8;
    for (const Piece& piece : pieces)
        utf8 += piece.utf8;
    const int charsets[] = {
        cs::kUsAscii,     cs::kIso8859_1,   cs::kIso8859_2,   cs::kIso8859_5,   cs::kIso8859_7,
        cs::kIso8859_9,   cs::kWindows1250, cs::kWindows1251, cs::kWindows1252, cs::kWindows1253,
        cs::kWindows1254, cs::kWindows1255, cs::kShiftJis,    cs::kGbk,         cs::kUhc,
        cs::kBig5Windows, cs::kIso2022Jp,   cs::kEucJp,       cs::kGb2312,      cs::kBig5,
        cs::kKoi8R,       cs::kUtf16,       cs::kUtf16Be,     cs::kUtf16Le,     cs::kUcs4Be,
        cs::kUtf8,
    };
    int byTable = 0;
    for (const int charset : charsets)
        for (const int room : {1, 7, 9, 12, 40, 200}) {
            const std::string expected =
                withoutNul(convert(utf8, cs::kUtf8, charset, room), charset);
            const auto size = static_cast<std::size_t>(room);
            EXPECT_EQ(written(pieces, charset, size), expected)
                << "charset " << charset << " with room " << room;
            if (const auto byTableWriter = writtenByTable(pieces, charset, size)) {
                ++byTable;
                EXPECT_EQ(*byTableWriter, expected)
                    << "charset " << charset << " with room " << room << " by table";
            }
        }
    // The 17 charsets with 16-bit tables: every single-byte one but US-ASCII
    // and ISO-8859-1, Shift_JIS and the Chinese and Korean ones.
    EXPECT_EQ(byTable, 17 * 6);
}

} // namespace
