// The library as a host that loads and unloads it sees it: dlclose leaves
// it loaded (the node pool and the threads' caches must outlive it), and
// the next dlopen finds the same library serving, whichever threads used
// it before.

#include "kovrin/kovrin.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <thread>

namespace {

TEST(LibraryUnload, StaysLoadedAndServesAgain) {
    for (int round = 0; round < 2; ++round) {
        void* handle = dlopen(KOVRIN_LIBRARY, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(handle, nullptr) << dlerror();
        const auto create = reinterpret_cast<KovrinFunction>(dlsym(handle, "Kovrin"));
        ASSERT_NE(create, nullptr);
        // A thread of its own, which has given its caches back before the
        // library is closed.
        std::thread([create] {
            Kovrinel* k = create();
            ASSERT_NE(k, nullptr);
            EXPECT_EQ(k->isOperationSupported(), 1);
            delete k;
        }).join();
        ASSERT_EQ(dlclose(handle), 0);
        void* still = dlopen(KOVRIN_LIBRARY, RTLD_NOW | RTLD_NOLOAD);
        EXPECT_NE(still, nullptr) << "round " << round;
        if (still)
            dlclose(still);
    }
}

} // namespace
