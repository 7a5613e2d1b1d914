#include "front/LogSink.h"

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace kovrin::front {

// O_APPEND moves to the end and writes in one step, so a whole line lands
// after every other writer's whole line.
void appendLogLine(const char* destination, const std::string& line, bool) noexcept {
    const bool toStderr = std::strcmp(destination, "stderr") == 0;
    const int fd = toStderr ? STDERR_FILENO
                            : open(destination, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        return;
    const ssize_t written = write(fd, line.data(), line.size());
    static_cast<void>(written);
    if (!toStderr)
        close(fd);
}

std::string logTime() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto milliseconds =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() %
        1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[sizeof "2027-01-01T12:00:00.000Z"];
    const std::size_t n = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    std::snprintf(text + n, sizeof text - n, ".%03dZ", static_cast<int>(milliseconds));
    return text;
}

} // namespace kovrin::front
