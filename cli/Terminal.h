#pragma once
// The program's standard output and error, written as a script reading
// them needs: each text whole, at once.

#include <optional>
#include <string>
#include <string_view>

namespace kovrin::cli {

// Writes text to standard output whole, unbuffered; answers the system's
// message when it cannot (a full disk, a closed output).
std::optional<std::string> writeOutput(std::string_view text);

// Writes text to standard error, as far as it goes.
void writeError(std::string_view text);

// True when standard error is a terminal, where a progress line may go.
bool errorIsTerminal();

// Blanks the terminal line of standard error that a progress text took,
// the cursor back at its start.
void clearErrorLine();

} // namespace kovrin::cli
