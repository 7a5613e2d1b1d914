#include "front/HostCodePage.h"

#include <boost/algorithm/string/case_conv.hpp>
#include <boost/algorithm/string/erase.hpp>

#include <charconv>
#include <cstdlib>
#include <cstring>
#include <langinfo.h>
#include <locale.h>
#include <locale>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace kovrin::front {

namespace {

// Codeset names as glibc and the common aliases spell them, written as
// normalised (upper case, no '-' or '_').
constexpr std::pair<std::string_view, std::uint32_t> kCodePageOfCodeset[] = {
    {"UTF8", 65001},         {"SHIFTJIS", 932},   {"SJIS", 932},       {"GBK", 936},
    {"GB18030", 936},        {"GB2312", 20936},   {"BIG5", 950},       {"BIG5HKSCS", 950},
    {"EUCJP", 51932},        {"EUCKR", 949},      {"UHC", 949},        {"CP949", 949},
    {"KOI8R", 20866},        {"CP1250", 1250},    {"CP1251", 1251},    {"CP1252", 1252},
    {"CP1253", 1253},        {"CP1254", 1254},    {"CP1255", 1255},    {"ISO88591", 28591},
    {"ISO88592", 28592},     {"ISO88595", 28595}, {"ISO88597", 28597}, {"ISO88599", 28599},
    {"ANSIX3.41968", 20127},
};

constexpr std::uint32_t kUnknownCodePage = 0;

bool parseCodePage(const char* text, std::uint32_t& codePage) {
    const char* end = text + std::strlen(text);
    const auto [stop, error] = std::from_chars(text, end, codePage);
    return text != end && error == std::errc() && stop == end;
}

// The codeset a locale name states (language_territory.codeset@modifier)
// in the first of the variables that is set and not empty, as the C
// library picks the name of the character type locale.
std::string codesetOfLocaleName() {
    for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value == nullptr || *value == '\0')
            continue;
        const std::string_view name(value);
        const auto dot = name.find('.');
        if (dot == std::string_view::npos)
            return {};
        return std::string(name.substr(dot + 1, name.find('@', dot) - dot - 1));
    }
    return {};
}

// Freed however the lookup ends: the codeset's name is copied, and that
// copy can run out of memory. Where the locale is not installed, its name
// still says which codeset the host's texts are in.
std::uint32_t localeCodePage() {
    const std::unique_ptr<std::remove_pointer_t<locale_t>, decltype(&freelocale)> environment(
        newlocale(LC_CTYPE_MASK, "", nullptr), &freelocale);
    if (!environment)
        return codePageForCodeset(codesetOfLocaleName().c_str());
    return codePageForCodeset(nl_langinfo_l(CODESET, environment.get()));
}

} // namespace

std::uint32_t codePageForCodeset(const char* codeset) {
    if (codeset == nullptr)
        return kUnknownCodePage;
    std::string name =
        boost::algorithm::to_upper_copy(std::string(codeset), std::locale::classic());
    boost::algorithm::erase_all(name, "-");
    boost::algorithm::erase_all(name, "_");
    for (const auto& [known, codePage] : kCodePageOfCodeset)
        if (name == known)
            return codePage;
    return kUnknownCodePage;
}

std::uint32_t hostCodePage() {
    std::uint32_t codePage = 0;
    const char* given = std::getenv("KOVRIN_CODE_PAGE");
    if (given != nullptr && parseCodePage(given, codePage))
        return codePage;
    return localeCodePage();
}

} // namespace kovrin::front
