// Fuzz target: a device's reply, read as the query reads it once the HTTP
// exchange is over. The first byte chooses the generation (bit 0) and the
// host code page (the rest); the other bytes are the reply's text. The
// access object starts from a known table and takes the new one only when
// the reply was accepted, as the query does. Checked: the answer is 0 or
// E_FAIL; a failure leaves the previous table as it was; every record
// field is NUL-terminated and zero-filled within its 40 bytes, its name a
// cut of its key at most; with UTF-8 as the code page every field is
// well-formed UTF-8, by a validator of this target's own.

#include "front/ReplyReading.h"
#include "tests/support/SameTable.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace {

namespace R1 = rezaz_GrendTolvicNet_R1;
using kovrin::front::MediaTypeTable;

constexpr std::uint32_t kUtf8 = 65001;
// 1 is no code page the converter knows.
constexpr std::array<std::uint32_t, 7> kCodePages = {932, 1252, kUtf8, 936, 950, 949, 1};
constexpr std::size_t kField = sizeof(MediaTypeRecord::name);

// RFC 3629: no overlong form, no surrogate, nothing above U+10FFFF.
bool strictUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length;
        unsigned char low = 0x80, high = 0xBF; // the second byte's range
        if (lead < 0x80)
            length = 1;
        else if (lead >= 0xC2 && lead <= 0xDF)
            length = 2;
        else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            low = lead == 0xE0 ? 0xA0 : 0x80;
            high = lead == 0xED ? 0x9F : 0xBF;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            low = lead == 0xF0 ? 0x90 : 0x80;
            high = lead == 0xF4 ? 0x8F : 0xBF;
        } else
            return false;
        if (text.size() - i < length)
            return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto byte = static_cast<unsigned char>(text[i + k]);
            if (byte < (k == 1 ? low : 0x80) || byte > (k == 1 ? high : 0xBF))
                return false;
        }
        i += length;
    }
    return true;
}

// The field's text; aborts unless a NUL ends it within the field and only
// zeros follow.
std::string_view fieldText(const char (&field)[kField]) {
    const void* nul = std::memchr(field, 0, kField);
    if (nul == nullptr)
        std::abort();
    const std::size_t length = static_cast<const char*>(nul) - field;
    for (std::size_t i = length; i < kField; ++i)
        if (field[i] != 0)
            std::abort();
    return {field, length};
}

MediaTypeTable previousTable() {
    MediaTypeRecord record{};
    std::memcpy(record.name, "previous", sizeof "previous");
    std::memcpy(record.displayName, "kept", sizeof "kept");
    MediaTypeTable table;
    table.insert_or_assign("previous", record);
    return table;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1)
        return 0;
    const auto& generation =
        (data[0] & 1) ? kovrin::front::kGetInformation : kovrin::front::kGetAttributes;
    const std::uint32_t codePage = kCodePages[(data[0] >> 1) % kCodePages.size()];
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);

    const MediaTypeTable previous = previousTable();
    MediaTypeTable table = previous;
    auto answer = kovrin::front::readReplyText(text, generation, codePage);
    if (answer.verdict == kovrin::front::ReplyVerdict::accepted)
        table.swap(answer.table);
    const R1::HRESULT code = answer.code();
    if (code != R1::S_OK && code != R1::E_FAIL)
        std::abort();
    if (code != R1::S_OK && !kovrin::test::sameTable(table, previous))
        std::abort();

    for (const auto& [key, record] : table) {
        const std::string_view name = fieldText(record.name);
        const std::string_view displayName = fieldText(record.displayName);
        // The host looks a record up by its whole name, a C string.
        if (key.find('\0') != std::string::npos || key.compare(0, name.size(), name) != 0 ||
            (key.size() < kField && key != name))
            std::abort();
        if (codePage == kUtf8 && (!strictUtf8(name) || !strictUtf8(displayName)))
            std::abort();
    }
    return 0;
}
