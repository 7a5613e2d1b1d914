#include "SystemMessageWindows.h"
#include "Terminal.h"

#include <windows.h>

#include <algorithm>
#include <limits>

namespace kovrin::cli {

namespace {

bool isConsole(HANDLE handle) {
    DWORD mode = 0;
    return GetConsoleMode(handle, &mode) != 0;
}

// A console shows UTF-16 whatever its code page; a pipe or a file takes
// the UTF-8 bytes as they are, as on Linux. Either takes the text whole,
// the rest following a part a full pipe took.
bool writeAll(HANDLE handle, std::string_view text) {
    if (isConsole(handle)) {
        const int size = static_cast<int>(text.size());
        std::wstring wide(static_cast<std::size_t>(size), L'\0');
        const int n = MultiByteToWideChar(CP_UTF8, 0, text.data(), size, wide.data(), size);
        wide.resize(static_cast<std::size_t>(n));
        DWORD written = 0;
        return n == 0 ||
               WriteConsoleW(handle, wide.data(), static_cast<DWORD>(n), &written, nullptr) != 0;
    }
    while (!text.empty()) {
        const DWORD part = static_cast<DWORD>(
            std::min<std::size_t>(text.size(), std::numeric_limits<DWORD>::max()));
        DWORD written = 0;
        if (WriteFile(handle, text.data(), part, &written, nullptr) == 0 || written == 0)
            return false;
        text.remove_prefix(written);
    }
    return true;
}

} // namespace

std::optional<std::string> writeOutput(std::string_view text) {
    if (writeAll(GetStdHandle(STD_OUTPUT_HANDLE), text))
        return std::nullopt;
    return systemMessage(GetLastError());
}

void writeError(std::string_view text) {
    writeAll(GetStdHandle(STD_ERROR_HANDLE), text);
}

bool errorIsTerminal() {
    return isConsole(GetStdHandle(STD_ERROR_HANDLE));
}

// The console's own calls: a console may not take terminal sequences.
void clearErrorLine() {
    const HANDLE console = GetStdHandle(STD_ERROR_HANDLE);
    CONSOLE_SCREEN_BUFFER_INFO screen;
    if (GetConsoleScreenBufferInfo(console, &screen) == 0)
        return;
    const COORD start{0, screen.dwCursorPosition.Y};
    DWORD blanked = 0;
    FillConsoleOutputCharacterW(console, L' ', static_cast<DWORD>(screen.dwSize.X), start,
                                &blanked);
    SetConsoleCursorPosition(console, start);
}

} // namespace kovrin::cli
