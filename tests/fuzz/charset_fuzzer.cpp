// Fuzz target: an 8-byte header (source and destination charset, how the
// replacement, lengths and flags are chosen, a replacement value and a
// capacity) and the text. Every buffer the converter sees is a heap block
// of exactly its given size, so that AddressSanitizer catches any access
// outside it. Checked beyond that: the answer is -1 exactly for rejected
// arguments; a rejected call or an unconvertible pair writes nothing; the
// bytes written are the beginning of what a destination with room for
// everything receives, all of it when they have that room, and that output
// ends with a NUL character; text that a table charset's encoder wrote
// decodes and encodes back to the same bytes.

#include "charset/ConvertCharset.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr int kUtf16Le = 39;
constexpr int kUcs4 = 40;
constexpr int kQuestionMark = 63;

enum class Family { None, Table, Japanese, Utf16, Ucs4, Utf8 };

// The charsets by identifier; the others are reserved.
Family familyOf(int id) {
    switch (id) {
    case 0:
    case 1:
    case 2:
    case 5:
    case 7:
    case 9:
    case 17:
    case 18:
    case 19:
    case 20:
    case 21:
    case 22:
    case 27:
    case 28:
    case 29:
    case 33:
    case 34:
    case 36:
        return Family::Table;
    case 26:
    case 31:
    case 32:
        return Family::Japanese;
    case 37:
    case 38:
    case kUtf16Le:
        return Family::Utf16;
    case kUcs4:
        return Family::Ucs4;
    case 41:
        return Family::Utf8;
    default:
        return Family::None;
    }
}

bool convertible(int from, int to) {
    const Family a = familyOf(from), b = familyOf(to);
    const auto unicode = [](Family f) { return f == Family::Utf16 || f == Family::Utf8; };
    return from == to || unicode(a) || unicode(b) ||
           (a == Family::Japanese && b == Family::Japanese);
}

// Bytes of the NUL character in a charset's output.
std::size_t nulWidth(int id) {
    const Family family = familyOf(id);
    return family == Family::Utf16 ? 2 : family == Family::Ucs4 ? 4 : 1;
}

// One character of input never takes more than four bytes of output
// (ISO-2022-JP: an escape and a byte; UCS-4), and the end adds at most a
// byte order mark, an escape and a four-byte NUL.
std::size_t outputBound(std::size_t sourceBytes) {
    return 4 * sourceBytes + 16;
}

// A heap block of exactly the given size.
using Block = std::unique_ptr<std::uint8_t[]>;

Block copyOf(const std::uint8_t* bytes, std::size_t size) {
    Block block(new std::uint8_t[size]);
    std::copy(bytes, bytes + size, block.get());
    return block;
}

struct Run {
    int result;
    std::vector<std::uint8_t> written; // the prefix both fills agree on
};

// Runs the conversion twice, over a destination of `size` bytes filled
// with two different bytes; the bytes written are where both agree, and
// they must form one prefix.
Run convert(const std::uint8_t* text, std::size_t textSize, int sourceLength, int from,
            std::size_t size, int destinationLength, int to, int replacement, int flags) {
    const Block source = copyOf(text, textSize);
    Block outputs[2];
    int results[2];
    for (int i = 0; i < 2; ++i) {
        outputs[i].reset(new std::uint8_t[size]);
        std::memset(outputs[i].get(), i == 0 ? 0xA5 : 0x5A, size);
        results[i] =
            kovrin::charset::convertCharset(source.get(), sourceLength, from, outputs[i].get(),
                                            destinationLength, to, replacement, flags);
    }
    if (results[0] != results[1])
        std::abort();
    std::size_t written = 0;
    while (written < size && outputs[0][written] == outputs[1][written])
        ++written;
    for (std::size_t i = written; i < size; ++i)
        if (outputs[0][i] == outputs[1][i])
            std::abort(); // a gap in what was written
    return {results[0], std::vector<std::uint8_t>(outputs[0].get(), outputs[0].get() + written)};
}

bool endsWithNul(const std::vector<std::uint8_t>& bytes, int charset) {
    const std::size_t width = nulWidth(charset);
    return bytes.size() >= width && bytes.size() % width == 0 &&
           std::all_of(bytes.end() - static_cast<std::ptrdiff_t>(width), bytes.end(),
                       [](std::uint8_t b) { return b == 0; });
}

// Converts the whole of text into a destination with room for all of it.
std::vector<std::uint8_t> convertAll(const std::vector<std::uint8_t>& text, int from, int to) {
    if (text.empty())
        return {};
    const std::size_t size = outputBound(text.size());
    const Run run = convert(text.data(), text.size(), static_cast<int>(text.size()), from, size,
                            static_cast<int>(size), to, kQuestionMark, 0);
    if (run.result != 0)
        std::abort();
    return run.written;
}

// Characters that a charset writes in a form its reader takes otherwise:
// GBK and GB2312 give the euro sign the single byte 0x80, which their
// readers take as the lead of a pair; ISO-2022-JP writes the escape and
// shift controls as they are, and its reader obeys them.
bool ambiguous(unsigned unit, int charset) {
    if (charset == 27 || charset == 33)
        return unit == 0x20AC;
    return charset == 31 && (unit == 0x1B || unit == 0x0E || unit == 0x0F);
}

// The units of UTF-16 little-endian text that charset writes unambiguously.
std::vector<std::uint8_t> unitsFor(const std::uint8_t* text, std::size_t size, int charset) {
    std::vector<std::uint8_t> units;
    for (std::size_t i = 0; i + 1 < size; i += 2) {
        if (ambiguous(text[i] | text[i + 1] << 8u, charset))
            continue;
        units.push_back(text[i]);
        units.push_back(text[i + 1]);
    }
    return units;
}

// What the encoder of a table charset writes is one-to-one: it decodes and
// encodes back to the same bytes.
void checkRoundTrip(const std::uint8_t* text, std::size_t size, int charset) {
    const std::vector<std::uint8_t> encoded =
        convertAll(unitsFor(text, size, charset), kUtf16Le, charset);
    const std::vector<std::uint8_t> decoded = convertAll(encoded, charset, kUtf16Le);
    if (convertAll(decoded, kUtf16Le, charset) != encoded)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    constexpr std::size_t header = 8;
    if (size < header)
        return 0;
    const int from = data[0] % 44 - 1; // -1 and 42 are out of range
    const int to = data[1] % 44 - 1;
    const std::uint8_t choice = data[2];
    std::int32_t raw;
    std::memcpy(&raw, data + 3, sizeof raw);
    const int replacements[] = {kQuestionMark, 0, data[3], raw};
    const int replacement = replacements[choice & 3];
    const int flags = (choice & 0x80) ? 1 : 0;
    const std::uint8_t* text = data + header;
    const std::size_t textSize = size - header;

    // The source: its exact bytes, or (unbounded) the bytes followed by
    // enough 0 bytes that a NUL character of any charset ends them.
    std::vector<std::uint8_t> source(text, text + textSize);
    int sourceLength = static_cast<int>(textSize);
    switch (choice >> 2 & 3) {
    case 2:
        source.resize((source.size() + 3) / 4 * 4 + 4, 0);
        sourceLength = -1;
        break;
    case 3:
        sourceLength = 0;
        break;
    }
    if (source.empty())
        source.push_back(0); // a heap block of one byte behind a 0 length

    // The destination: a capacity taken from the input, possibly too small,
    // room for everything, no limit, or 0.
    const std::size_t bound = outputBound(source.size());
    std::size_t capacity = data[7];
    int destinationLength = static_cast<int>(capacity);
    switch (choice >> 4 & 3) {
    case 1:
        capacity = bound;
        destinationLength = static_cast<int>(bound);
        break;
    case 2:
        capacity = bound;
        destinationLength = -1;
        break;
    }
    if (capacity == 0)
        capacity = 1; // a 0 length is rejected before anything is touched

    const Run run = convert(source.data(), source.size(), sourceLength, from, capacity,
                            destinationLength, to, replacement, flags);
    const bool rejected = familyOf(from) == Family::None || familyOf(to) == Family::None ||
                          sourceLength == 0 || destinationLength == 0 || flags != 0;
    if (run.result != (rejected ? -1 : 0))
        std::abort();
    if ((rejected || !convertible(from, to)) && !run.written.empty())
        std::abort();
    if (rejected || !convertible(from, to))
        return 0;

    // The same conversion with room for everything: what the first run
    // wrote is its beginning, and it ends with a NUL character.
    const Run whole = convert(source.data(), source.size(), sourceLength, from, bound,
                              static_cast<int>(bound), to, replacement, 0);
    if (!endsWithNul(whole.written, to) || run.written.size() > whole.written.size() ||
        !std::equal(run.written.begin(), run.written.end(), whole.written.begin()))
        std::abort();
    // A destination with room for all of it, or no limit, receives all of it.
    if ((destinationLength < 0 || capacity >= whole.written.size()) && run.written != whole.written)
        std::abort();

    if (familyOf(from) == Family::Table || familyOf(from) == Family::Japanese)
        checkRoundTrip(text, textSize, from);
    return 0;
}
