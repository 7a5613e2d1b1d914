#include "ProgramArguments.h"

namespace kovrin::cli {

std::vector<std::string> programArguments(int argc, char** argv) {
    return {argv, argv + argc};
}

} // namespace kovrin::cli
