#pragma once
// The program's arguments as UTF-8 text, as the tool reads names, files
// and addresses on every platform.

#include <string>
#include <vector>

namespace kovrin::cli {

// argv, the program's name first, in UTF-8: as given on Linux; on Windows
// from the command line the system keeps in UTF-16, so that no character
// outside the ANSI code page is lost.
std::vector<std::string> programArguments(int argc, char** argv);

} // namespace kovrin::cli
