// Kovrin.dll as a Windows host loads it: threads that each use objects of
// their own, the memory a thread's exit and the library's unloading give
// back. Nothing listens where the objects send their queries, so each
// query builds its request and fails (KOVRIN_E_FAIL) on this side.

#include "kovrin/kovrin.h"

#include <gtest/gtest.h>
#include <malloc.h>
#include <windows.h>

#include <atomic>
#include <cstddef>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

namespace {

// The objects as a C++17 host built by a GNU compiler holds them: its
// delete cannot reach the table's deleting destructor before C++20.
struct Destroy {
    void operator()(Kovrinel* object) const { object->destroy(1); }
};
using Object = std::unique_ptr<Kovrinel, Destroy>;

// 127.0.0.1, where no device listens.
constexpr uint32_t loopback = 0x0100007f;

bool allZero(const MediaTypeRecord& r) {
    static const MediaTypeRecord zero{};
    return std::memcmp(&r, &zero, sizeof r) == 0;
}

// Bytes of the C runtime's heap in use (the library and this program share
// msvcrt's heap).
std::size_t heapBytesInUse() {
    _HEAPINFO entry{};
    std::size_t bytes = 0;
    while (_heapwalk(&entry) == _HEAPOK)
        if (entry._useflag == _USEDENTRY)
            bytes += entry._size;
    return bytes;
}

class Library {
public:
    Library() : module_(LoadLibraryA("Kovrin.dll")) {}
    ~Library() { unload(); }
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;

    bool loaded() const { return module_ != nullptr; }
    Object make() const {
        // Through void (*)(), the type that stands for any function.
        const auto create = reinterpret_cast<KovrinFunction>(
            reinterpret_cast<void (*)()>(GetProcAddress(module_, "Kovrin")));
        return Object(create ? create() : nullptr);
    }
    void unload() {
        if (module_)
            FreeLibrary(module_);
        module_ = nullptr;
    }

private:
    HMODULE module_;
};

// What one thread does with objects of its own: its settings stay its own,
// and every query fails without touching the table or another object.
void useOwnObjects(const Library& library, std::atomic<int>& faults) {
    const char* const names[] = {"media-type-defined", ""};
    Object first = library.make(), second = library.make();
    if (!first || !second) {
        ++faults;
        return;
    }
    first->setDeviceAddress(loopback);
    second->setDeviceAddress(loopback);
    second->setOperationSupported(0);
    for (int round = 0; round < 3; ++round) {
        if (first->getMediaTypesByAttributes(names) != KOVRIN_E_FAIL ||
            second->getMediaTypesByInformation(names) != KOVRIN_E_FAIL)
            ++faults;
        if (first->isOperationSupported() != 1 || second->isOperationSupported() != 0 ||
            !allZero(first->getMediaType("A4")) || !allZero(second->getMediaType("A4")))
            ++faults;
    }
}

struct Work {
    const Library& library;
    std::atomic<int>& faults;
};

DWORD WINAPI nativeThread(void* work) {
    const auto& w = *static_cast<const Work*>(work);
    useOwnObjects(w.library, w.faults);
    return 0;
}

// threads threads, each of them using objects of its own, until all ended:
// half of them the host's std::thread (over the host's winpthread), half
// Windows' own, as a host written for Windows makes them.
void runThreads(const Library& library, int threads, std::atomic<int>& faults) {
    Work work{library, faults};
    std::vector<std::thread> posix;
    std::vector<HANDLE> native;
    for (int t = 0; t < threads; ++t) {
        if (t % 2 == 0) {
            posix.emplace_back([&] { useOwnObjects(library, faults); });
        } else if (HANDLE h = CreateThread(nullptr, 0, nativeThread, &work, 0, nullptr)) {
            native.push_back(h);
        } else {
            ++faults;
        }
    }
    for (std::thread& thread : posix)
        thread.join();
    for (HANDLE h : native) {
        WaitForSingleObject(h, INFINITE);
        CloseHandle(h);
    }
}

TEST(LibraryThreads, ThreadsWithObjectsOfTheirOwnDoNotMeet) {
    const Library library;
    ASSERT_TRUE(library.loaded());
    std::atomic<int> faults{0};
    runThreads(library, 16, faults);
    EXPECT_EQ(faults, 0);
}

TEST(LibraryThreads, AThreadsExitGivesBackWhatItHeld) {
    const Library library;
    ASSERT_TRUE(library.loaded());
    std::atomic<int> faults{0};
    // The first rounds make what the library keeps for the process.
    for (int round = 0; round < 3; ++round)
        runThreads(library, 8, faults);
    const std::size_t settled = heapBytesInUse();
    for (int round = 0; round < 20; ++round)
        runThreads(library, 8, faults);
    EXPECT_EQ(faults, 0);
    // A thread's caches alone are several KiB.
    EXPECT_LT(heapBytesInUse(), settled + 64 * 1024);
}

TEST(LibraryThreads, UnloadingGivesBackWhatTheLibraryHeld) {
    std::atomic<int> faults{0};
    const auto cycle = [&faults] {
        Library library;
        ASSERT_TRUE(library.loaded());
        runThreads(library, 4, faults);
        library.unload();
        EXPECT_EQ(GetModuleHandleA("Kovrin.dll"), nullptr);
    };
    cycle();
    const std::size_t settled = heapBytesInUse();
    for (int round = 0; round < 10; ++round)
        cycle();
    EXPECT_EQ(faults, 0);
    EXPECT_LT(heapBytesInUse(), settled + 64 * 1024);
}

} // namespace
