#pragma once
// The library as a host loads it: the platform's loader (dlopen,
// LoadLibrary), then the exported Kovrin.

#include "kovrin/kovrin.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace kovrin::cli {

class Library {
public:
    // Throws std::runtime_error with the loader's message when the file
    // cannot be loaded or has no Kovrin export. With codePage, the library
    // is told the host code page where any host's environment tells it
    // (KOVRIN_CODE_PAGE on Linux); on Windows, where the code page is the
    // system's (GetACP), another code page throws.
    explicit Library(const std::string& path, std::optional<std::uint32_t> codePage = std::nullopt);
    ~Library();
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;

    // A new access object; throws std::runtime_error when Kovrin gives none.
    std::unique_ptr<Kovrinel> create() const;

private:
    void* handle_;
    KovrinFunction kovrin_;
};

} // namespace kovrin::cli
