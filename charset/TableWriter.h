#pragma once
// Code points into the bytes of a charset that one encode table describes
// (the single-byte ones, Shift_JIS and the Chinese and Korean code pages),
// each with one lookup, inline. The caller's loop and the writer's record
// then stay in registers over the whole text.

#include "charset/AsciiAsIs.h"
#include "charset/CharsetDescriptor.h"
#include "charset/TableRules.h"

#include <cstddef>
#include <cstdint>

namespace kovrin::charset {

class TableWriter {
public:
    // What a writer takes from its charset, looked up once for many texts.
    struct Table {
        const std::uint16_t* codes; // null for a charset that no TableWriter writes
        std::uint32_t count;
        bool asciiAsIs;
    };

    // The table of a charset (one that findCharset knows) whose encode
    // table has 16-bit entries.
    static Table tableOf(int charset) noexcept {
        const CharsetDescriptor* descriptor = findCharset(charset);
        if (descriptor == nullptr || descriptor->encodeTable == nullptr)
            return {nullptr, 0, false};
        return {descriptor->encodeTable, descriptor->encodeCount, writesAsciiAsIs(charset)};
    }

    // Writes as a CodePointWriter of the table's charset does, with a
    // replacement from 0 to 0xFF.
    TableWriter(const Table& table, int replacement, std::uint8_t* destination,
                std::size_t room) noexcept
        : table_(table) {
        out_.length = room;
        out_.replacement = replacement;
        out_.bytes = destination;
    }

    // Adds one code point, not 0. Once a character has found no room it and
    // every later one stay out.
    void put(std::uint32_t codePoint) noexcept {
        if (out_.state == StreamState::Running)
            putDoubleByteCode(out_, encodeCodePoint(out_, table_.codes, table_.count, codePoint));
    }

    // Adds count characters from U+0001 to U+007F, given as their bytes.
    void putAscii(const char* bytes, std::size_t count) noexcept {
        if (out_.state != StreamState::Running)
            return;
        if (table_.asciiAsIs) {
            out_.putBytes(bytes, count);
            return;
        }
        for (std::size_t i = 0; i < count; ++i)
            put(static_cast<std::uint8_t>(bytes[i]));
    }

    // Every character is written as it comes; answers false once one has
    // found no room.
    bool flush() const noexcept { return out_.state == StreamState::Running; }

    std::size_t written() const noexcept { return out_.position; }

private:
    Table table_;
    DestinationStream out_;
};

} // namespace kovrin::charset
