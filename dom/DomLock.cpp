#include "dom/DomLock.h"

#include <mutex>

namespace CMFPDOM_TolvicNet_R2 {

namespace {

// Guards the use count and the lock's creation; constant-initialised, so it
// is usable before any static initialiser of the library runs.
std::mutex useGuard;
std::int32_t uses = 0;

// The library's own use, held from static initialisation to termination so
// the lock exists whenever library code runs.
struct LibraryUse {
    LibraryUse() { initDomLock(); }
    ~LibraryUse() { termDomLock(); }
    LibraryUse(const LibraryUse&) = delete;
    LibraryUse& operator=(const LibraryUse&) = delete;
} libraryUse;

} // namespace

DomLock* domLock = nullptr;

std::int32_t initDomLock() {
    std::lock_guard<std::mutex> guard(useGuard);
    if (uses++ > 0)
        return 1;
    domLock = new DomLock;
    return 0;
}

std::int32_t termDomLock() {
    std::lock_guard<std::mutex> guard(useGuard);
    if (uses > 0 && --uses == 0) {
        delete domLock;
        domLock = nullptr;
    }
    return 0;
}

std::int32_t domLockUses() {
    std::lock_guard<std::mutex> guard(useGuard);
    return uses;
}

} // namespace CMFPDOM_TolvicNet_R2
