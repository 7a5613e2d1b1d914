#include "CommandLine.h"

#include <charconv>
#include <stdexcept>
#include <utility>

namespace kovrin::cli {

bool wantsHelp(int argc, char** argv) {
    // Starts at 1, since argv[0] is conventionally the program's name.
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]) == "--help")
            return true;
    return false;
}

Arguments::Arguments(int argc, char** argv) : arguments_(argv + (argc > 0 ? 1 : 0), argv + argc) {}

bool Arguments::next() {
    if (next_ >= arguments_.size())
        return false;
    current_ = arguments_[next_++];
    attached_.reset();
    const std::size_t equals = current_.find('=');
    if (current_.rfind("--", 0) == 0 && equals != std::string::npos) {
        attached_ = current_.substr(equals + 1);
        current_.resize(equals);
    }
    return true;
}

std::string Arguments::value() {
    if (attached_)
        return *std::exchange(attached_, std::nullopt);
    if (next_ >= arguments_.size())
        throw std::invalid_argument(current_ + " needs a value");
    return arguments_[next_++];
}

void Arguments::noValue() const {
    if (attached_)
        throw std::invalid_argument(current_ + " takes no value");
}

std::optional<std::uint32_t> parseUnsigned(std::string_view text) {
    std::uint32_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end)
        return std::nullopt;
    return value;
}

} // namespace kovrin::cli
