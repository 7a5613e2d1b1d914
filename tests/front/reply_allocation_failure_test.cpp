// Reading a reply with the n-th allocation failing, for growing n until it
// goes through: each failure must fail the reply without a table, never
// throw, crash or leak (the sanitizer build watches the last two). This
// program replaces the global operator new and, so that every form meets
// the same allocator, the array and nothrow forms and their deletes.

#include "front/ReplyReading.h"
#include "tests/front/CannedReplies.h"
#include "tests/front/TableEntries.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

namespace {

// Calls left before one fails; negative: none fails.
long failAfter = -1;

} // namespace

void* operator new(std::size_t size) {
    if (failAfter == 0) {
        failAfter = -1;
        throw std::bad_alloc();
    }
    if (failAfter > 0)
        --failAfter;
    if (void* p = std::malloc(size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}

void* operator new[](std::size_t size) {
    return ::operator new(size);
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return ::operator new(size);
    } catch (...) {
        return nullptr;
    }
}

void operator delete(void* pointer) noexcept {
    std::free(pointer);
}

void operator delete(void* pointer, std::size_t) noexcept {
    std::free(pointer);
}

void operator delete[](void* pointer) noexcept {
    std::free(pointer);
}

void operator delete[](void* pointer, std::size_t) noexcept {
    std::free(pointer);
}

void operator delete(void* pointer, const std::nothrow_t&) noexcept {
    std::free(pointer);
}

namespace {

using namespace kovrin::test::front;
using kovrin::front::kGetAttributes;
using kovrin::front::readReplyText;
using kovrin::front::ReplyVerdict;

TEST(ReplyUnderFailingAllocation, EachFailureFailsTheReplyCleanly) {
    std::vector<MediaType> types;
    std::vector<std::string> names;
    for (int i = 0; i < 40; ++i)
        names.push_back("plain-" + std::to_string(i) + "-\xE6\x99\xAE\xE9\x80\x9A");
    for (const std::string& n : names)
        types.push_back({n.c_str(), "\xE6\x99\xAE\xE9\x80\x9A\xE7\xB4\x99 Glac\xC3\xA9"});
    const std::string reply = attributesReply("ok", types);

    int failures = 0;
    bool accepted = false;
    for (long n = 0; n < 200000 && !accepted; n += n < 256 ? 1 : n / 16) {
        failAfter = n;
        auto answer = readReplyText(reply, kGetAttributes, 932);
        const bool failedOnce = failAfter == -1;
        failAfter = -1;
        if (answer.verdict == ReplyVerdict::accepted) {
            EXPECT_FALSE(failedOnce) << "accepted although allocation " << n << " failed";
            EXPECT_EQ(answer.table.size(), names.size());
            accepted = true;
        } else {
            EXPECT_EQ(answer.verdict, ReplyVerdict::failed) << "allocation " << n;
            EXPECT_TRUE(answer.table.empty()) << "allocation " << n;
            ++failures;
        }
    }
    EXPECT_TRUE(accepted);
    EXPECT_GT(failures, 100);
}

} // namespace
