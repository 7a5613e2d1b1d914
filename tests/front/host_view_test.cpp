// The access object as a host sees it: the shared library loaded with
// dlopen and reached through the host header alone.

#include "kovrin/kovrin.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstring>

namespace {

// SetUp runs in order: load, look up the factory, create the object. A failure at one step ends
// it, leaving the later members null.
class HostView : public ::testing::Test {
protected:
    void SetUp() override {
        // RTLD_NOW binds the library's functions at load, so an unresolved one fails here with
        // dlerror's text and not in the middle of a test.
        handle = dlopen(KOVRIN_LIBRARY, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(handle, nullptr) << dlerror();
        auto create = reinterpret_cast<KovrinFunction>(dlsym(handle, "Kovrin"));
        ASSERT_NE(create, nullptr);
        object = create();
        ASSERT_NE(object, nullptr);
    }
    void TearDown() override {
        // The object goes first, because its destructor's code lies in the library that dlclose
        // may unmap. After a failed SetUp both members can be null here.
        delete object;
        if (handle)
            dlclose(handle);
    }
    void* handle = nullptr;
    Kovrinel* object = nullptr;
};

bool allZero(const MediaTypeRecord& r) {
    static const MediaTypeRecord zero{};
    // The comparison covers the bytes behind each terminator too, so leftover text there would
    // show.
    return std::memcmp(&r, &zero, sizeof r) == 0;
}

TEST_F(HostView, FreshObjectSupportsTheOperationAndHasNoRecords) {
    EXPECT_EQ(object->isOperationSupported(), 1);
    EXPECT_TRUE(allZero(object->getMediaType("A4")));
    EXPECT_TRUE(allZero(object->getMediaType("")));
    EXPECT_TRUE(allZero(object->getMediaType(nullptr)));
}

TEST_F(HostView, FlagRoundTrips) {
    object->setOperationSupported(0);
    EXPECT_EQ(object->isOperationSupported(), 0);
    object->setOperationSupported(1);
    EXPECT_EQ(object->isOperationSupported(), 1);
}

TEST_F(HostView, EveryObjectIsIndependent) {
    auto create = reinterpret_cast<KovrinFunction>(dlsym(handle, "Kovrin"));
    Kovrinel* other = create();
    ASSERT_NE(other, nullptr);
    other->setOperationSupported(0);
    EXPECT_EQ(object->isOperationSupported(), 1);
    delete other;
}

} // namespace
