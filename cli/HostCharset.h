#pragma once
// The host's code page as the library sees it, and the way back from its
// bytes to UTF-8, so that a program can show what a host received.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kovrin::cli {

class HostCharset {
public:
    // For codePage; without one, the code page that the library takes
    // (KOVRIN_CODE_PAGE, else the codeset of the environment's locale).
    explicit HostCharset(std::optional<std::uint32_t> codePage = std::nullopt);

    // The iconv name of the charset, "ASCII" for a code page the library
    // does not carry (it writes US-ASCII for those).
    const std::string& name() const { return name_; }

    // The bytes as UTF-8; a byte that does not convert becomes U+FFFD.
    std::string toUtf8(std::string_view bytes) const;

private:
    std::string name_;
};

// Whole decimal numbers only (a code page, a count): "932", not "0x3a4" or
// "932a".
std::optional<std::uint32_t> parseUnsigned(std::string_view text);

} // namespace kovrin::cli
