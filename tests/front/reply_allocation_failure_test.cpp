// Reading a reply with the n-th allocation failing, for growing n until it
// goes through: each failure must fail the reply without a table, never
// throw, crash or leak (the sanitizer build watches the last two). The
// failing allocator counts every form of operator new.

#include "FailingAllocation.h"
#include "front/ReplyReading.h"
#include "tests/front/CannedReplies.h"
#include "tests/front/TableEntries.h"

#include <gtest/gtest.h>

namespace {

using namespace kovrin::test::front;
using kovrin::front::kGetAttributes;
using kovrin::front::readReplyText;
using kovrin::front::ReplyVerdict;
using kovrin::test::failAnyAfter;

TEST(ReplyUnderFailingAllocation, EachFailureFailsTheReplyCleanly) {
    std::vector<MediaType> types;
    std::vector<std::string> names;
    // Names too long for a string's own room, so that every record's key
    // is an allocation of its own that can fail.
    for (int i = 0; i < 40; ++i)
        names.push_back("plain-paper-" + std::to_string(i) + "-\xE6\x99\xAE\xE9\x80\x9A");
    for (const std::string& n : names)
        types.push_back({n.c_str(), "\xE6\x99\xAE\xE9\x80\x9A\xE7\xB4\x99 Glac\xC3\xA9"});
    // Made before any allocation fails, as the HTTP layer hands it over.
    const rezaz_GrendTolvicNet_R1::DOMString reply(attributesReply("ok", types));

    int failures = 0;
    bool accepted = false;
    for (long n = 0; n < 200000 && !accepted; n += n < 256 ? 1 : n / 16) {
        failAnyAfter = n;
        auto answer = readReplyText(reply, kGetAttributes, 932);
        const bool failedOnce = failAnyAfter == -1;
        failAnyAfter = -1;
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
