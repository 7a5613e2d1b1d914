/*
 * Fixes the integers by which callers name a charset, and the bound of the descriptor table they
 * index. The values are positions in that table, so changing one moves the charset's entry with
 * it.
 */
#pragma once
// Charset identifiers of the converter. The numbers between them are
// reserved and rejected.

namespace kovrin::charset {

constexpr int kUsAscii = 0;
constexpr int kIso8859_1 = 1;
constexpr int kIso8859_2 = 2;
constexpr int kIso8859_5 = 5;
constexpr int kIso8859_7 = 7;
constexpr int kIso8859_9 = 9;
constexpr int kWindows1250 = 17;
constexpr int kWindows1251 = 18;
constexpr int kWindows1252 = 19;
constexpr int kWindows1253 = 20;
constexpr int kWindows1254 = 21;
constexpr int kWindows1255 = 22;
constexpr int kShiftJis = 26;
constexpr int kGbk = 27;
constexpr int kUhc = 28;
constexpr int kBig5Windows = 29;
constexpr int kIso2022Jp = 31;
constexpr int kEucJp = 32;
constexpr int kGb2312 = 33;
constexpr int kBig5 = 34;
constexpr int kKoi8R = 36;
constexpr int kUtf16 = 37;
constexpr int kUtf16Be = 38;
constexpr int kUtf16Le = 39;
constexpr int kUcs4Be = 40;
constexpr int kUtf8 = 41;

// One more than the highest identifier, 41. An identifier of 42 or above needs this raised first,
// as it sizes the descriptor array and limits the lookup.
constexpr int kCharsetCount = 42;

} // namespace kovrin::charset
