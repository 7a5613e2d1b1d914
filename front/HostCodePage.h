#pragma once
// The host's ANSI code page, the number its texts are converted for.

#include <cstdint>

namespace kovrin::front {

// On Linux (HostCodePageLinux.cpp): the Windows code page that a locale
// codeset name (as nl_langinfo's CODESET gives it) corresponds to, compared
// without regard to case, '-' and '_'; 0, a code page without a charset,
// for any other name.
std::uint32_t codePageForCodeset(const char* codeset);

// On Windows, GetACP's answer. On Linux, KOVRIN_CODE_PAGE when it holds a
// code page number; otherwise the code page of the environment's locale
// (LC_ALL, LC_CTYPE, LANG), read afresh on every call. The process's
// current locale is not used: a host that never called setlocale runs in
// "C" whatever its environment says. A locale that is not installed still
// names its codeset ("ja_JP.SJIS"), and that one is taken; a name without
// a codeset gives a code page without a charset.
std::uint32_t hostCodePage();

} // namespace kovrin::front
