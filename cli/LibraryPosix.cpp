#include "Library.h"

#include <dlfcn.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace kovrin::cli {

namespace {

void* load(const std::string& path, std::optional<std::uint32_t> codePage) {
    if (codePage)
        setenv("KOVRIN_CODE_PAGE", std::to_string(*codePage).c_str(), 1);
    return dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
}

} // namespace

Library::Library(const std::string& path, std::optional<std::uint32_t> codePage)
    : handle_(load(path, codePage)) {
    if (handle_ == nullptr)
        throw std::runtime_error(dlerror());
    kovrin_ = reinterpret_cast<KovrinFunction>(dlsym(handle_, "Kovrin"));
    if (kovrin_ == nullptr) {
        dlclose(handle_);
        throw std::runtime_error(path + ": the library has no Kovrin export");
    }
}

Library::~Library() {
    dlclose(handle_);
}

} // namespace kovrin::cli
