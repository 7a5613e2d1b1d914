#pragma once
// Pieces of the programs' command lines.

#include <cstdio>
#include <optional>
#include <stdexcept>
#include <string>

namespace kovrin::cli {

// True when any argument is --help, which then wins over every other.
bool wantsHelp(int argc, char** argv);

// The argument after the option at argv[i], moving i onto it; throws
// std::invalid_argument when the option is the last argument.
std::string optionValue(int argc, char** argv, int& i);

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
