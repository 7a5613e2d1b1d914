#include "http/ContentLengthFields.h"

#include <boost/algorithm/string/predicate.hpp>

#include <charconv>

namespace CMHTTP_TolvicNet {

namespace {

constexpr std::string_view kName = "content-length";
constexpr std::string_view kBlanks = " \t\r\n";

std::string_view trimmed(std::string_view text) noexcept {
    const auto first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

} // namespace

bool ContentLengthFields::read(std::string_view line) noexcept {
    const auto colon = line.find(':');
    if (colon == std::string_view::npos ||
        !boost::algorithm::iequals(trimmed(line.substr(0, colon)), kName))
        return true;
    std::string_view values = line.substr(colon + 1);
    for (;;) {
        const auto comma = values.find(',');
        const std::string_view value = trimmed(values.substr(0, comma));
        std::uint64_t length = 0;
        const auto [end, error] =
            std::from_chars(value.data(), value.data() + value.size(), length);
        // A value that is no length at all is libcurl's to refuse.
        if (error == std::errc() && end == value.data() + value.size()) {
            if (length_ && *length_ != length)
                return false;
            length_ = length;
        }
        if (comma == std::string_view::npos)
            return true;
        values.remove_prefix(comma + 1);
    }
}

} // namespace CMHTTP_TolvicNet
