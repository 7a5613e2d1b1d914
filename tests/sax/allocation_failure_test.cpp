// Loading with the n-th node allocation failing, for n = 1, 2, ... until the
// load goes through: every failure must end the load with std::bad_alloc,
// never with a crash or a half-built tree. The object model allocates its
// nodes with the nothrow operator new, which this program replaces.

#include "dom/CDocument.h"

#include <gtest/gtest.h>

#include <new>

namespace {

// Calls left before one fails; negative: none fails.
long failAfter = -1;

} // namespace

void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    if (failAfter == 0) {
        failAfter = -1;
        return nullptr;
    }
    if (failAfter > 0)
        --failAfter;
    try {
        return ::operator new(size);
    } catch (...) {
        return nullptr;
    }
}

void operator delete(void* pointer, const std::nothrow_t&) noexcept {
    ::operator delete(pointer);
}

namespace {

using namespace rezaz_GrendTolvicNet_R1;

TEST(LoadUnderFailingAllocation, EachFailureEndsTheLoadCleanly) {
    const DOMString reply("<r xmlns:m='urn:m'><m:t id='1'>a &amp; b</m:t><t id='2'>c</t></r>");
    const auto document = CMFPDOM_TolvicNet_R2::CDocument::create();
    ASSERT_TRUE(document);
    int failures = 0;
    for (long n = 0; n < 1000; ++n) {
        failAfter = n;
        try {
            const auto element = document->loadXmlString(reply, false);
            failAfter = -1;
            ASSERT_TRUE(element) << "allocation " << n;
            EXPECT_EQ(element->getXml(), "<r><m:t xmlns:m='urn:m' id='1'>a &amp; b</m:t>"
                                         "<t id='2'>c</t></r>");
            break;
        } catch (const std::bad_alloc&) {
            failAfter = -1;
            ++failures;
        }
    }
    EXPECT_GT(failures, 5);
}

} // namespace
