#include "Terminal.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace kovrin::cli {

namespace {

// A pipe takes part of a text when it is nearly full: the rest follows.
bool writeAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t n = write(fd, text.data(), text.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        text.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

} // namespace

std::optional<std::string> writeOutput(std::string_view text) {
    if (writeAll(STDOUT_FILENO, text))
        return std::nullopt;
    return std::string(std::strerror(errno));
}

void writeError(std::string_view text) {
    writeAll(STDERR_FILENO, text);
}

bool errorIsTerminal() {
    return isatty(STDERR_FILENO) == 1;
}

void clearErrorLine() {
    writeError("\r\x1b[K");
}

} // namespace kovrin::cli
