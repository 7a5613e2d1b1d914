// A whole query against a loopback device, and the host's Kovrin() call,
// with the n-th allocation of the test's thread failing (any form: the
// throwing ones throw std::bad_alloc, the nothrow ones answer null), for
// growing n until one runs without a failure. A query must answer E_FAIL
// and keep the table it had, or answer S_OK with the device's whole table;
// never crash, throw or leak (the sanitizer build watches the leaks).
// libcurl's allocations are counted with the others, through its
// allocation callbacks; its one-time set-up and OpenSSL's happen in a first
// query, before the loop, and stay out of it.

#include "CKovrinelProbe.h"
#include "FailingAllocation.h"
#include "TestServer.h"
#include "tests/front/CannedReplies.h"

#include "dom/interfaces/HResult.h"
#include "front/CKovrinel.h"

#include <curl/curl.h>
#include <gtest/gtest.h>

#include <arpa/inet.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

using namespace rezaz_GrendTolvicNet_R1;
using namespace kovrin::test::front;
using kovrin::front::CKovrinel;
using kovrin::front::CKovrinelProbe;
using kovrin::test::anyAllocationFails;
using kovrin::test::FailingAnyAllocation;
using kovrin::test::Reply;
using kovrin::test::TestServer;
using Clock = std::chrono::steady_clock;

// libcurl's allocations, failing as operator new's do. Set before the
// library's own curl_global_init, which then only counts one more user.
void* curlMalloc(std::size_t size) {
    return anyAllocationFails() ? nullptr : std::malloc(size);
}
void* curlRealloc(void* pointer, std::size_t size) {
    return anyAllocationFails() ? nullptr : std::realloc(pointer, size);
}
char* curlStrdup(const char* text) {
    return anyAllocationFails() ? nullptr : strdup(text);
}
void* curlCalloc(std::size_t count, std::size_t size) {
    return anyAllocationFails() ? nullptr : std::calloc(count, size);
}
const bool curlCounted = curl_global_init_mem(CURL_GLOBAL_DEFAULT, curlMalloc, std::free,
                                              curlRealloc, curlStrdup, curlCalloc) == CURLE_OK;

// Bounds of each loop; a query takes a few thousand allocations.
constexpr long kAttempts = 200000;
constexpr auto kTimeLimit = std::chrono::minutes(8);

const char* const kNames[] = {"media-type-defined", ""};

// Two devices whose tables differ in every record, so a failed query that
// touched the table shows.
const std::vector<MediaType> kBefore = {{"plain", "Plain"}};
const std::vector<MediaType> kAfter = {{"plain", "\xE6\x99\xAE\xE9\x80\x9A\xE7\xB4\x99"},
                                       {"bond", "Papier \xC3\xA0 lettres"}};

std::string recordText(const MediaTypeRecord& r) {
    return std::string(r.name, strnlen(r.name, sizeof r.name)) + "|" +
           std::string(r.displayName, strnlen(r.displayName, sizeof r.displayName));
}

// What the host reads back for the names of both tables.
std::string tableText(Kovrinel& object) {
    return recordText(object.getMediaType("plain")) + ";" + recordText(object.getMediaType("bond"));
}

class WholeQueryUnderFailingAllocation : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(curlCounted);
        server_.start({{{"127.0.8.10", 80}, std::nullopt}, {{"127.0.8.11", 80}, std::nullopt}});
        server_.setScript([](const kovrin::test::RecordedRequest& r) {
            return Reply::canned(
                200, attributesReply("ok", r.local.address == "127.0.8.10" ? kBefore : kAfter));
        });
        // libcurl's and OpenSSL's one-time set-up, and the tables' texts.
        CKovrinel warmUp;
        warmUp.setDeviceAddress(inet_addr("127.0.8.11"));
        ASSERT_EQ(warmUp.getMediaTypesByAttributes(kNames), S_OK);
        afterText_ = tableText(warmUp);
        warmUp.setDeviceAddress(inet_addr("127.0.8.10"));
        ASSERT_EQ(warmUp.getMediaTypesByAttributes(kNames), S_OK);
        beforeText_ = tableText(warmUp);
        ASSERT_NE(beforeText_, afterText_);
    }

    TestServer server_{2};
    std::string beforeText_, afterText_;
};

TEST_F(WholeQueryUnderFailingAllocation, AnswersEFailWithTheOldTableOrTheNewTable) {
    CKovrinel object;
    bool unhindered = false;
    long failures = 0;
    const auto start = Clock::now();
    for (long n = 0; n < kAttempts && !unhindered && Clock::now() - start < kTimeLimit; ++n) {
        if (tableText(object) != beforeText_) {
            object.setDeviceAddress(inet_addr("127.0.8.10"));
            ASSERT_EQ(object.getMediaTypesByAttributes(kNames), S_OK) << n;
            ASSERT_EQ(tableText(object), beforeText_) << n;
        }
        object.setDeviceAddress(inet_addr("127.0.8.11"));
        std::int32_t answer;
        {
            const FailingAnyAllocation failing(n);
            answer = object.getMediaTypesByAttributes(kNames);
            unhindered = !failing.happened();
        }
        const std::string table = tableText(object);
        EXPECT_EQ(object.isOperationSupported(), 1) << n;
        if (answer == S_OK) {
            EXPECT_EQ(table, afterText_) << "allocation " << n;
        } else {
            EXPECT_EQ(answer, E_FAIL) << "allocation " << n;
            EXPECT_EQ(table, beforeText_) << "allocation " << n;
            EXPECT_FALSE(unhindered) << "failed without a failing allocation";
            ++failures;
        }
    }
    EXPECT_TRUE(unhindered) << "no query ran without a failure within the bounds";
    EXPECT_GT(failures, 100);
}

TEST_F(WholeQueryUnderFailingAllocation, KovrinAnswersNullOrAWorkingObject) {
    bool unhindered = false;
    const auto start = Clock::now();
    for (long n = 0; n < kAttempts && !unhindered && Clock::now() - start < kTimeLimit; ++n) {
        std::unique_ptr<Kovrinel> object;
        {
            const FailingAnyAllocation failing(n);
            object.reset(Kovrin());
            unhindered = !failing.happened();
        }
        if (!object) {
            EXPECT_FALSE(unhindered);
            continue;
        }
        // An object whose factory could not be made still answers, E_FAIL.
        const bool hasFactory =
            CKovrinelProbe::sessionFactory(static_cast<CKovrinel&>(*object)) != nullptr;
        EXPECT_TRUE(hasFactory || !unhindered) << n;
        object->setDeviceAddress(inet_addr("127.0.8.11"));
        EXPECT_EQ(object->getMediaTypesByAttributes(kNames), hasFactory ? S_OK : E_FAIL) << n;
        EXPECT_EQ(tableText(*object), hasFactory ? afterText_ : "|;|") << n;
    }
    EXPECT_TRUE(unhindered);
}

} // namespace
