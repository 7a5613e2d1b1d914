// The host's code page: from the environment's locale, not the process's
// current one, unless KOVRIN_CODE_PAGE names one; from the locale's name
// where that locale is not installed.

#include "front/HostCodePage.h"
#include "tests/front/ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <clocale>

namespace {

using kovrin::front::codePageForCodeset;
using kovrin::front::hostCodePage;
using kovrin::test::front::ScopedEnvironment;

// Checks the table from locale codeset names to code pages, then hostCodePage, which prefers
// KOVRIN_CODE_PAGE and otherwise takes the codeset of the environment's locale. The environment is
// changed through ScopedEnvironment objects, whose blocks limit each setting to its own checks.
TEST(CodePageForCodeset, MapsLocaleCodesets) {
    const std::pair<const char*, std::uint32_t> cases[] = {
        {"UTF-8", 65001},
        {"utf8", 65001},
        {"SHIFT_JIS", 932},
        {"SJIS", 932},
        {"GBK", 936},
        {"GB18030", 936},
        {"GB2312", 20936},
        {"BIG5", 950},
        {"BIG5-HKSCS", 950},
        {"EUC-JP", 51932},
        {"EUC-KR", 949},
        {"UHC", 949},
        {"CP949", 949},
        {"KOI8-R", 20866},
        {"CP1250", 1250},
        {"CP1255", 1255},
        {"ISO-8859-1", 28591},
        {"ISO-8859-2", 28592},
        {"ISO-8859-5", 28595},
        {"ISO-8859-7", 28597},
        {"ISO-8859-9", 28599},
        {"ANSI_X3.4-1968", 20127},
        // Codesets without a charset of ours answer a code page that has none.
        {"ISO-8859-15", 0},
        {"TIS-620", 0},
        {"", 0},
        {"UTF-88", 0},
    };
    for (const auto& [codeset, codePage] : cases)
        EXPECT_EQ(codePageForCodeset(codeset), codePage) << codeset;
    EXPECT_EQ(codePageForCodeset(nullptr), 0u);
}

TEST(HostCodePage, OverrideWinsOverTheLocale) {
    // Gives the fallback a known value, 65001, that differs from the override.
    const ScopedEnvironment locale("LC_ALL", "C.UTF-8");
    {
        const ScopedEnvironment given("KOVRIN_CODE_PAGE", "932");
        EXPECT_EQ(hostCodePage(), 932u);
    }
    // An unusable override is ignored as a whole: 932x yields 65001, not 932, and 99999999999 does
    // not fit in 32 bits.
    for (const char* notANumber : {"", "abc", "932x", "-1", "99999999999"}) {
        const ScopedEnvironment given("KOVRIN_CODE_PAGE", notANumber);
        EXPECT_EQ(hostCodePage(), 65001u) << notANumber;
    }
}

TEST(HostCodePage, ReadsTheEnvironmentsLocaleNotTheProcesss) {
    const ScopedEnvironment given("KOVRIN_CODE_PAGE", nullptr);
    // The process itself must still be in the C locale, or the 65001 below would not prove that
    // the environment was read.
    ASSERT_STREQ(std::setlocale(LC_CTYPE, nullptr), "C");
    {
        const ScopedEnvironment locale("LC_ALL", "C.UTF-8");
        EXPECT_EQ(hostCodePage(), 65001u);
    }
    // In glibc the C locale's codeset is ANSI_X3.4-1968, which the table above maps to 20127.
    const ScopedEnvironment locale("LC_ALL", "C");
    EXPECT_EQ(hostCodePage(), 20127u);
}

// The machine has no locale but C and C.UTF-8 installed (were one of these
// installed, its codeset would give the same answer).
TEST(HostCodePage, ALocaleNotInstalledGivesTheCodesetItsNameStates) {
    const ScopedEnvironment given("KOVRIN_CODE_PAGE", nullptr);
    const std::pair<const char*, std::uint32_t> cases[] = {
        {"en_US.UTF-8", 65001},
        {"ja_JP.SJIS", 932},
        {"ja_JP.eucJP", 51932},
        {"de_DE.ISO-8859-1", 28591},
        {"zh_CN.GB18030", 936},
        {"ru_RU.KOI8-R", 20866},
        {"sr_RS.UTF-8@latin", 65001},
        // No codeset named: a code page without a charset (US-ASCII).
        {"de_DE", 0},
        {"de_DE@euro", 0},
    };
    const ScopedEnvironment noType("LC_CTYPE", nullptr);
    const ScopedEnvironment noLang("LANG", nullptr);
    for (const auto& [name, codePage] : cases) {
        const ScopedEnvironment locale("LC_ALL", name);
        EXPECT_EQ(hostCodePage(), codePage) << name;
    }
}

TEST(HostCodePage, TheFirstLocaleVariableSetNamesTheLocale) {
    const ScopedEnvironment given("KOVRIN_CODE_PAGE", nullptr);
    const ScopedEnvironment all("LC_ALL", "");
    const ScopedEnvironment lang("LANG", "ru_RU.KOI8-R");
    {
        const ScopedEnvironment type("LC_CTYPE", "ja_JP.SJIS");
        EXPECT_EQ(hostCodePage(), 932u);
    }
    const ScopedEnvironment type("LC_CTYPE", nullptr);
    EXPECT_EQ(hostCodePage(), 20866u);
}

} // namespace
