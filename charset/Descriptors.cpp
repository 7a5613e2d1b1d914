// The descriptor of every charset identifier.

#include "charset/CharsetDescriptor.h"
#include "charset/CharsetIds.h"
#include "charset/FamilyOperations.h"
#include "charset/TableRules.h"
#include "charset/tables/MappingTables.h"

#include <array>
#include <iterator>

namespace kovrin::charset {

namespace {

using namespace tables;

// The encode table for the descriptor, when its entries are 16 bits wide.
template <const auto& encode> constexpr const std::uint16_t* wideEntries() {
    // The choice is made at compile time: returning a byte-wide table as a 16-bit pointer would
    // not compile, so that branch has to be discarded.
    if constexpr (sizeof(encode[0]) == 2)
        return encode;
    else
        return nullptr;
}

// A charset with tables. Its encode operation carries the encode table, so
// the descriptor keeps only its reach; family 0 is the one whose encode
// table has byte-wide entries.
template <Family family, std::uint32_t (*takeCode)(SourceStream&),
          void (*putCode)(DestinationStream&, std::uint32_t), const auto& decode,
          const auto& encode>
constexpr CharsetDescriptor withTables() {
    // Both counts come from the array sizes, so they follow the tables: an encode table of 256
    // entries reaches code points 0 to 255. The tables are also template arguments of the two
    // operations, which is why encoding works even where the descriptor's encode table is null.
    return {true,
            family,
            decode,
            std::size(decode),
            std::size(encode),
            wideEntries<encode>(),
            decodeBatch<decodeWithTable<takeCode, decode>>,
            encodeBatch<encodeWithTable<putCode, encode>>};
}

template <const auto& decode, const auto& encode> constexpr CharsetDescriptor singleByte() {
    // The family follows from the entry width: 1 byte gives NarrowTables, anything else
    // SingleByte. This agrees with wideEntries, which gives null for byte-wide entries.
    constexpr Family family = sizeof(encode[0]) == 1 ? Family::NarrowTables : Family::SingleByte;
    return withTables<family, takeSingleByte, putSingleByte, decode, encode>();
}

template <const auto& decode, const auto& encode> constexpr CharsetDescriptor doubleByte() {
    return withTables<Family::DoubleByte, takeDoubleByteCode, putDoubleByteCode, decode, encode>();
}

// A charset without tables of its own.
constexpr CharsetDescriptor computed(Family family, DecodeBatch decode, EncodeBatch encode) {
    // The null tables and zero counts mean that such a charset can be converted only through its
    // two operations.
    return {true, family, nullptr, 0, 0, nullptr, decode, encode};
}

// Entries are placed by identifier, so the order of these lines does not matter. An identifier
// without a line stays disabled, and findCharset answers null for it.
constexpr std::array<CharsetDescriptor, kCharsetCount> makeDescriptors() {
    std::array<CharsetDescriptor, kCharsetCount> d{}; // reserved: not enabled
    d[kUsAscii] = singleByte<kUsAsciiDecode, kUsAsciiEncode>();
    d[kIso8859_1] = singleByte<kIso8859_1Decode, kIso8859_1Encode>();
    d[kIso8859_2] = singleByte<kIso8859_2Decode, kIso8859_2Encode>();
    d[kIso8859_5] = singleByte<kIso8859_5Decode, kIso8859_5Encode>();
    d[kIso8859_7] = singleByte<kIso8859_7Decode, kIso8859_7Encode>();
    d[kIso8859_9] = singleByte<kIso8859_9Decode, kIso8859_9Encode>();
    d[kWindows1250] = singleByte<kWindows1250Decode, kWindows1250Encode>();
    d[kWindows1251] = singleByte<kWindows1251Decode, kWindows1251Encode>();
    d[kWindows1252] = singleByte<kWindows1252Decode, kWindows1252Encode>();
    d[kWindows1253] = singleByte<kWindows1253Decode, kWindows1253Encode>();
    d[kWindows1254] = singleByte<kWindows1254Decode, kWindows1254Encode>();
    d[kWindows1255] = singleByte<kWindows1255Decode, kWindows1255Encode>();
    // Reads codes with a rule of its own but writes them as the double-byte charsets do; its
    // family is still Japanese.
    d[kShiftJis] = withTables<Family::Japanese, takeShiftJisCode, putDoubleByteCode,
                              kShiftJisDecode, kShiftJisEncode>();
    d[kGbk] = doubleByte<kGbkDecode, kGbkEncode>();
    d[kUhc] = doubleByte<kUhcDecode, kUhcEncode>();
    d[kBig5Windows] = doubleByte<kBig5WindowsDecode, kBig5WindowsEncode>();
    d[kIso2022Jp] = computed(Family::Japanese, decodeIso2022Jp, encodeIso2022Jp);
    d[kEucJp] = computed(Family::Japanese, decodeEucJp, encodeEucJp);
    d[kGb2312] = doubleByte<kGb2312Decode, kGb2312Encode>();
    d[kBig5] = doubleByte<kBig5Decode, kBig5Encode>();
    d[kKoi8R] = singleByte<kKoi8RDecode, kKoi8REncode>();
    // The three UTF-16 identifiers share a family and differ only in their operations.
    d[kUtf16] = computed(Family::Utf16, decodeUtf16Marked, encodeUtf16Marked);
    d[kUtf16Be] = computed(Family::Utf16, decodeUtf16Be, encodeUtf16Be);
    d[kUtf16Le] = computed(Family::Utf16, decodeUtf16Le, encodeUtf16Le);
    d[kUcs4Be] = computed(Family::Ucs4, decodeUcs4, encodeUcs4);
    d[kUtf8] = computed(Family::Utf8, decodeUtf8, encodeUtf8);
    return d;
}

// Computed at compile time, so it is ready before any static initializer runs and threads can read
// it without locking.
constexpr std::array<CharsetDescriptor, kCharsetCount> kDescriptors = makeDescriptors();

} // namespace

const CharsetDescriptor* findCharset(int id) {
    // The range is tested before the cast, since -1 would turn into a huge index.
    if (id < 0 || id >= kCharsetCount || !kDescriptors[static_cast<std::size_t>(id)].enabled) {
        return nullptr;
    }
    // Points into the constant array: it stays valid for the whole run, and the caller does not
    // own it.
    return &kDescriptors[static_cast<std::size_t>(id)];
}

} // namespace kovrin::charset
