// The converter against glibc's iconv on the conversions of the host
// code-page bridge: UTF-8 to UTF-16LE, then UTF-16LE to the host charset.

#include "charset/ConvertCharset.h"

#include <benchmark/benchmark.h>

#include <iconv.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace charset = kovrin::charset;

// Both the limit of the test in repeat() and, less the odd bytes at the end, the size of each
// UTF-8 source: 1 << 20 is 1,048,576 bytes.
constexpr std::size_t kTextSize = 1 << 20;

// About 1 MB of UTF-8 made of whole repetitions of a sample line.
std::string repeat(const std::string& line) {
    // The line must not be empty, or the loop below would never end. One longer than kTextSize
    // gives an empty text.
    std::string text;
    // Testing the size before appending keeps the text within kTextSize and ends it on a whole
    // line, so no multi-byte character is cut in half.
    while (text.size() + line.size() <= kTextSize) {
        text += line;
    }
    return text;
}

const std::string& japaneseUtf8() {
    static const std::string text = repeat(
        "Plain paper \xE6\x99\xAE\xE9\x80\x9A\xE7\xB4\x99 / thick \xE5\x8E\x9A\xE7\xB4\x99 / "
        "\xE3\x81\xAF\xE3\x81\x8C\xE3\x81\x8D postcard / \xE3\x83\x88\xE3\x83\xAC\xE3\x83\xBC"
        "\xE3\x82\xB7\xE3\x83\xB3\xE3\x82\xB0\xE3\x83\x9A\xE3\x83\xBC\xE3\x83\x91\xE3\x83\xBC"
        " tracing paper\n");
    return text;
}

const std::string& latinUtf8() {
    // The literal is split before the "5" because a hex escape takes in every hex digit that
    // follows it: \xAC5 would be read as one escape.
    static const std::string text =
        repeat("Papier ordinaire \xC3\xA9pais, l\xC3\xA9g\xC3\xA8rement glac\xC3\xA9, "
               "\xC3\xA0 grammage \xC3\xA9lev\xC3\xA9; Spezialpapier f\xC3\xBCr Gru\xC3\x9F"
               "karten, "
               "papel satinado \xC3\xB1 \xE2\x82\xAC"
               "5\n");
    return text;
}

std::string toUtf16Le(const std::string& utf8) {
    // An ASCII byte grows to two bytes, the largest growth per UTF-8 byte, and two more are added.
    // The zero fill matters, because the length is found below by trimming zeros from the end.
    std::string out(utf8.size() * 2 + 2, '\0');
    charset::convertCharset(utf8.data(), static_cast<int>(utf8.size()), charset::kUtf8, out.data(),
                            static_cast<int>(out.size()), charset::kUtf16Le, '?', 0);
    out.resize(out.size() - 2);
    // Trims whole zero units, not single bytes, since the last newline is 0A 00 and must keep its
    // zero. One three-byte character gets a buffer of 8 bytes and fills 2: the resize above leaves
    // 6, and two rounds here leave 2.
    while (out.size() >= 2 && out[out.size() - 1] == '\0' && out[out.size() - 2] == '\0') {
        out.resize(out.size() - 2);
    }
    return out;
}

void runKovrin(benchmark::State& state, const std::string& source, int from, int to) {
    // Allocated once, outside the timed loop, and wide enough for ASCII going to UTF-16, which
    // doubles in size.
    std::vector<char> out(source.size() * 2 + 4);
    for (auto _ : state) {
        charset::convertCharset(source.data(), static_cast<int>(source.size()), from, out.data(),
                                static_cast<int>(out.size()), to, '?', 0);
        benchmark::DoNotOptimize(out.data());
    }
    // Counts source bytes, not output, as runIconv does, so the two rates compare directly.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * source.size()));
}

void runIconv(benchmark::State& state, const std::string& source, const char* from,
              const char* to) {
    // iconv_open takes the target charset first, the reverse of this function's parameters.
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        state.SkipWithError("iconv_open failed");
        return;
    }
    std::vector<char> out(source.size() * 2 + 4);
    for (auto _ : state) {
        // A call without buffers puts the descriptor back into its initial state, so each
        // iteration starts alike.
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        // iconv moves both pointers and lowers both counts as it goes, so all four are set afresh
        // in each iteration. The cast only suits iconv's signature.
        char* in = const_cast<char*>(source.data());
        std::size_t inLeft = source.size();
        char* outPtr = out.data();
        std::size_t outLeft = out.size();
        // An invalid or unconvertible character or a full buffer ends the run with an error. The
        // break still reaches iconv_close.
        if (iconv(cd, &in, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1)) {
            state.SkipWithError("iconv failed");
            break;
        }
        benchmark::DoNotOptimize(out.data());
    }
    iconv_close(cd);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * source.size()));
}

void Utf8ToUtf16Le_Kovrin(benchmark::State& state) {
    runKovrin(state, japaneseUtf8(), charset::kUtf8, charset::kUtf16Le);
}
void Utf8ToUtf16Le_Iconv(benchmark::State& state) {
    runIconv(state, japaneseUtf8(), "UTF-8", "UTF-16LE");
}
void Utf16LeToShiftJis_Kovrin(benchmark::State& state) {
    // Static, because the benchmark function may be entered several times while the iteration
    // count is being settled; the source is then converted only once.
    static const std::string source = toUtf16Le(japaneseUtf8());
    runKovrin(state, source, charset::kUtf16Le, charset::kShiftJis);
}
void Utf16LeToShiftJis_Iconv(benchmark::State& state) {
    static const std::string source = toUtf16Le(japaneseUtf8());
    runIconv(state, source, "UTF-16LE", "CP932");
}
void Utf16LeToWindows1252_Kovrin(benchmark::State& state) {
    static const std::string source = toUtf16Le(latinUtf8());
    runKovrin(state, source, charset::kUtf16Le, charset::kWindows1252);
}
void Utf16LeToWindows1252_Iconv(benchmark::State& state) {
    static const std::string source = toUtf16Le(latinUtf8());
    runIconv(state, source, "UTF-16LE", "CP1252");
}
void Utf8ToWindows1252_Kovrin(benchmark::State& state) {
    runKovrin(state, latinUtf8(), charset::kUtf8, charset::kWindows1252);
}
void Utf8ToWindows1252_Iconv(benchmark::State& state) {
    runIconv(state, latinUtf8(), "UTF-8", "CP1252");
}

BENCHMARK(Utf8ToUtf16Le_Kovrin);
BENCHMARK(Utf8ToUtf16Le_Iconv);
BENCHMARK(Utf16LeToShiftJis_Kovrin);
BENCHMARK(Utf16LeToShiftJis_Iconv);
BENCHMARK(Utf16LeToWindows1252_Kovrin);
BENCHMARK(Utf16LeToWindows1252_Iconv);
BENCHMARK(Utf8ToWindows1252_Kovrin);
BENCHMARK(Utf8ToWindows1252_Iconv);

} // namespace

BENCHMARK_MAIN();
