// Loading with the n-th allocation failing, for growing n until the load
// goes through: every failure must end the load with std::bad_alloc, never
// with a crash, a half-built tree or no tree at all (which reads as text
// that is not XML). Counted once among the nothrow allocations, through
// which the object model takes its node memory (one per node where nodes
// come from the heap; where they come from the node pool, whose slabs the
// system maps, only the thread's caches of node blocks, a few), and once
// among all.

#include "FailingAllocation.h"

#include "dom/CDocument.h"

#include <gtest/gtest.h>

#include <new>
#include <string>

namespace {

using namespace rezaz_GrendTolvicNet_R1;
using kovrin::test::failAfter;
using kovrin::test::failAnyAfter;

TEST(LoadUnderFailingAllocation, EachFailureEndsTheLoadCleanly) {
    std::string reply = "<r xmlns:m='urn:m'><m:t id='1'>a &amp; b</m:t>";
    std::string written = "<r><m:t xmlns:m='urn:m' id='1'>a &amp; b</m:t>";
    for (int i = 0; i < 3000; ++i) {
        const std::string element = "<t id='" + std::to_string(i) + "'>c</t>";
        reply += element;
        written += element;
    }
    reply += "</r>";
    written += "</r>";
    const DOMString text(reply);
    const auto document = CMFPDOM_TolvicNet_R2::CDocument::create();
    ASSERT_TRUE(document);
    for (long* counter : {&failAfter, &failAnyAfter}) {
        const char* counted = counter == &failAfter ? "nothrow allocation " : "allocation ";
        int failures = 0;
        bool loaded = false;
        // Every early allocation, then ever wider steps, so that a build
        // taking nodes one by one from the heap stays quick.
        for (long n = 0; n < 100000 && !loaded; n += n < 64 ? 1 : n / 8) {
            *counter = n;
            try {
                const auto element = document->loadXmlString(text, false);
                const bool failed = *counter == -1;
                *counter = -1;
                ASSERT_TRUE(element) << counted << n;
                EXPECT_FALSE(failed) << "loaded although " << counted << n << " failed";
                EXPECT_EQ(element->getXml(), written);
                loaded = true;
            } catch (const std::bad_alloc&) {
                *counter = -1;
                ++failures;
            }
        }
        EXPECT_TRUE(loaded) << counted;
        EXPECT_GT(failures, counter == &failAfter ? 2 : 5) << counted;
    }
}

} // namespace
