#include "Library.h"
#include "SystemMessageWindows.h"

#include <windows.h>

#include <stdexcept>
#include <string>

namespace kovrin::cli {

namespace {

// The DLL takes the host code page from GetACP alone, which no program can
// set for itself: a code page other than that one would be read wrongly.
HMODULE load(const std::string& path, std::optional<std::uint32_t> codePage) {
    if (codePage && *codePage != GetACP())
        throw std::runtime_error("Kovrin.dll writes records in the ANSI code page (" +
                                 std::to_string(GetACP()) + "), not " + std::to_string(*codePage) +
                                 ": leave out --code-page or change the system's code page");
    const HMODULE module = LoadLibraryA(path.c_str());
    if (module == nullptr)
        throw std::runtime_error(path + ": " + systemMessage(GetLastError()));
    return module;
}

} // namespace

Library::Library(const std::string& path, std::optional<std::uint32_t> codePage)
    : handle_(load(path, codePage)) {
    const HMODULE module = static_cast<HMODULE>(handle_);
    kovrin_ = reinterpret_cast<KovrinFunction>(
        reinterpret_cast<void (*)()>(GetProcAddress(module, "Kovrin")));
    if (kovrin_ == nullptr) {
        FreeLibrary(module);
        throw std::runtime_error(path + ": the library has no Kovrin export");
    }
}

Library::~Library() {
    FreeLibrary(static_cast<HMODULE>(handle_));
}

} // namespace kovrin::cli
