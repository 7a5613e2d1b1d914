/*
 * Checks that the use count of the DOM lock can drop to zero and rise again, and that reference
 * counts changed by several threads come out exact. The use count is shared by the process, so the
 * life cycle test has to give back as many uses as it found.
 */
#include "dom/CRefCounter.h"
#include "dom/DomLock.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

using namespace CMFPDOM_TolvicNet_R2;

TEST(DomLock, LibraryHoldsOneUseWhileLoaded) {
    EXPECT_GE(domLockUses(), 1);
}

TEST(DomLock, LifeCycleRecreatesTheLockAfterTheLastUse) {
    const std::int32_t held = domLockUses();
    // Give back every use, including the library's own, then take them again.
    for (std::int32_t i = 0; i < held; ++i)
        EXPECT_EQ(termDomLock(), 0);
    EXPECT_EQ(domLockUses(), 0);
    // The first use answers 0 and a further one 1, which tells creating the lock from joining it.
    EXPECT_EQ(initDomLock(), 0);
    EXPECT_EQ(initDomLock(), 1);
    EXPECT_EQ(termDomLock(), 0);
    EXPECT_EQ(termDomLock(), 0);
    EXPECT_EQ(domLockUses(), 0);
    EXPECT_EQ(initDomLock(), 0);
    // Starts at 1 because the call before the loop already took one use back.
    for (std::int32_t i = 1; i < held; ++i)
        EXPECT_EQ(initDomLock(), 1);
    EXPECT_EQ(domLockUses(), held);
}

class ICounted : public virtual rezaz_GrendTolvicNet_R1::SmartPtrRoot<ICounted> {};
class Counted : public CNodeWrapper<ICounted, CRefCounter> {};

TEST(DomLock, ConcurrentCountChangesAreNotLost) {
    auto* c = new Counted;
    constexpr int threads = 8, rounds = 20000;
    std::vector<std::thread> pool;
    for (int t = 0; t < threads; ++t)
        pool.emplace_back([c] {
            for (int i = 0; i < rounds; ++i) {
                // Each round adds two references and drops one, a gain of one: 8 * 20000 rounds on
                // top of the initial reference make 160001.
                c->addRef();
                c->release();
                c->addRef();
            }
        });
    for (auto& t : pool)
        t.join();
    EXPECT_EQ(c->getRefCount(), 1 + threads * rounds);
    for (int i = 0; i < threads * rounds; ++i)
        c->release();
    EXPECT_EQ(c->release(), 0);
}

} // namespace
