#pragma once
// Pieces of the programs' command lines.

#include <cstdint>
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace kovrin::cli {

// True when any argument is --help, which then wins over every other.
bool wantsHelp(int argc, char** argv);

// The arguments one by one; an option's value follows it as the next
// argument or after '=' ("--jobs 8", "--jobs=8").
class Arguments {
public:
    Arguments(int argc, char** argv);

    // Moves to the next argument; false after the last.
    bool next();
    // The argument, or the option's name when a value was attached.
    const std::string& current() const { return current_; }
    bool isOption() const { return current_.size() > 1 && current_.front() == '-'; }
    // The current option's value; throws std::invalid_argument when there
    // is none.
    std::string value();
    // Throws std::invalid_argument when the current option was given a
    // value it does not take.
    void noValue() const;

private:
    std::vector<std::string> arguments_;
    std::size_t next_ = 0;
    std::string current_;
    std::optional<std::string> attached_;
};

// Whole decimal numbers only (a code page, a count): "932", not "0x3a4" or
// "932a".
std::optional<std::uint32_t> parseUnsigned(std::string_view text);

// Reads the command line into options with parse (which throws
// std::invalid_argument on a usage error) unless --help asks for help.
// Answers the exit status when the program ends here: 0 after the help,
// 2 after a usage error, printed with the usage.
template <class Options, class Parse, class Help>
std::optional<int> readCommandLine(int argc, char** argv, const char* program, const char* usage,
                                   Help help, Parse parse, Options& options) {
    if (wantsHelp(argc, argv)) {
        help();
        return 0;
    }
    try {
        options = parse(argc, argv);
    } catch (const std::invalid_argument& e) {
        std::fprintf(stderr, "%s: %s\n%s(%s --help tells more)\n", program, e.what(), usage,
                     program);
        return 2;
    }
    return std::nullopt;
}

} // namespace kovrin::cli
