/*
 * Searches the arguments for --help and fetches option values.
 */
#include "CommandLine.h"

#include <stdexcept>

namespace kovrin::cli {

bool wantsHelp(int argc, char** argv) {
    // Starts at 1, since argv[0] is conventionally the program's name.
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]) == "--help")
            return true;
    return false;
}

std::string optionValue(int argc, char** argv, int& i) {
    if (i + 1 >= argc)
        throw std::invalid_argument(std::string(argv[i]) + " needs a value");
    return argv[++i];
}

} // namespace kovrin::cli
