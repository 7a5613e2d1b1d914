/*
 * Settles on one iconv charset name when the object is built, and toUtf8 later decodes with that
 * name. An explicit code page wins, then KOVRIN_CODE_PAGE, then the codeset of the environment's
 * locale. Each conversion opens its own iconv descriptor, so calls share nothing but the name.
 */
#include "HostCharset.h"

#include <iconv.h>
#include <langinfo.h>
#include <locale.h>

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <memory>
#include <utility>

namespace kovrin::cli {

namespace {

// The code pages the library converts into, by their iconv names.
constexpr std::pair<std::uint32_t, const char*> kIconvNames[] = {
    {932, "CP932"},        {936, "GBK"},          {949, "CP949"},        {950, "BIG5"},
    {1250, "CP1250"},      {1251, "CP1251"},      {1252, "CP1252"},      {1253, "CP1253"},
    {1254, "CP1254"},      {1255, "CP1255"},      {20866, "KOI8-R"},     {20932, "EUC-JP"},
    {20936, "GB2312"},     {28591, "ISO-8859-1"}, {28592, "ISO-8859-2"}, {28595, "ISO-8859-5"},
    {28597, "ISO-8859-7"}, {28599, "ISO-8859-9"}, {51932, "EUC-JP"},     {65001, "UTF-8"},
};

std::string iconvName(std::uint32_t codePage) {
    // Two numbers may share a name: 20932 and 51932 both give EUC-JP. A number outside the table,
    // such as 437, falls through to ASCII.
    for (const auto& [known, name] : kIconvNames)
        if (known == codePage)
            return name;
    return "ASCII";
}

std::string localeCodeset() {
    // The empty locale name reads the environment directly, so the answer does not depend on the
    // program having called setlocale.
    const locale_t environment = newlocale(LC_CTYPE_MASK, "", nullptr);
    if (environment == nullptr)
        return "ASCII";
    // Copied into a string first, because the text belongs to the locale object freed on the next
    // line.
    std::string codeset = nl_langinfo_l(CODESET, environment);
    freelocale(environment);
    return codeset;
}

} // namespace

std::optional<std::uint32_t> parseUnsigned(std::string_view text) {
    std::uint32_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first non-digit, so "932a" leaves stop short of end, and 4294967296
    // sets an out-of-range error. A minus sign is refused too, since value is unsigned.
    if (text.empty() || error != std::errc() || stop != end)
        return std::nullopt;
    return value;
}

HostCharset::HostCharset(std::optional<std::uint32_t> codePage) {
    if (!codePage) {
        const char* given = std::getenv("KOVRIN_CODE_PAGE");
        // A variable that is set but is not a number counts as unset, and the locale decides.
        codePage = given ? parseUnsigned(given) : std::nullopt;
    }
    // The library maps the locale's codesets it knows to code pages; iconv
    // knows them all by name already.
    name_ = codePage ? iconvName(*codePage) : localeCodeset();
}

std::string HostCharset::toUtf8(std::string_view bytes) const {
    const std::unique_ptr<void, int (*)(iconv_t)> cd(iconv_open("UTF-8", name_.c_str()),
                                                     iconv_close);
    // With no converter for the name the bytes come back unconverted.
    if (cd.get() == reinterpret_cast<iconv_t>(-1))
        return std::string(bytes);
    std::string out;
    char buffer[256];
    char* in = const_cast<char*>(bytes.data());
    std::size_t inLeft = bytes.size();
    while (inLeft > 0) {
        char* o = buffer;
        std::size_t outLeft = sizeof buffer;
        const std::size_t done = iconv(cd.get(), &in, &inLeft, &o, &outLeft);
        // Appended before the result is looked at: iconv has already written what it converted
        // ahead of a bad byte or a full buffer.
        out.append(buffer, o);
        // E2BIG only means that the 256-byte buffer is full, so the loop goes on from where in now
        // points. Any other failure costs one byte: for "a", 0x80, "b" in ASCII the output is "a",
        // U+FFFD, "b".
        if (done == static_cast<std::size_t>(-1) && errno != E2BIG) {
            out += "\xEF\xBF\xBD";
            ++in;
            --inLeft;
        }
    }
    return out;
}

} // namespace kovrin::cli
