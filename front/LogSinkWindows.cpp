#include "front/LogSink.h"

#include <windows.h>

#include <cstdio>
#include <cstring>

namespace kovrin::front {

// FILE_APPEND_DATA alone moves to the end and writes in one step, so a
// whole line lands after every other writer's whole line. Failures also go
// to the debugger, where Windows developers look first.
void appendLogLine(const char* destination, const std::string& line, bool failure) noexcept {
    if (failure)
        OutputDebugStringA(line.c_str());
    const bool toStderr = std::strcmp(destination, "stderr") == 0;
    const HANDLE file =
        toStderr ? GetStdHandle(STD_ERROR_HANDLE)
                 : CreateFileA(destination, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE,
                               nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE || file == nullptr)
        return;
    DWORD written = 0;
    WriteFile(file, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
    if (!toStderr)
        CloseHandle(file);
}

std::string logTime() {
    SYSTEMTIME utc;
    GetSystemTime(&utc);
    char text[sizeof "2027-01-01T12:00:00.000Z"];
    std::snprintf(text, sizeof text, "%04u-%02u-%02uT%02u:%02u:%02u.%03uZ", utc.wYear, utc.wMonth,
                  utc.wDay, utc.wHour, utc.wMinute, utc.wSecond, utc.wMilliseconds);
    return text;
}

} // namespace kovrin::front
