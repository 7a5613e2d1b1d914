#include "dom/NodeMemory.h"
#include "dom/NodePool.h"
#include "dom/SlabPool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <set>
#include <thread>
#include <vector>

namespace {

using CMFPDOM_TolvicNet_R2::SlabPool;

// Enough blocks of every size to fill several slabs.
constexpr int blocksPerSize = 3000;

// The address of a block's slab: its start masked to the slab size.
std::uintptr_t slabOf(const void* block) {
    return reinterpret_cast<std::uintptr_t>(block) & ~std::uintptr_t(SlabPool::slabBytes - 1);
}

TEST(SlabPool, BlocksAreAlignedAndDoNotOverlap) {
    SlabPool pool;
    // Sizes at the edges of classes and of the pooled range, and larger
    // objects up to several slabs.
    const std::size_t sizes[] = {0,
                                 1,
                                 8,
                                 9,
                                 16,
                                 24,
                                 120,
                                 240,
                                 1016,
                                 1017,
                                 1024,
                                 1025,
                                 9000,
                                 16384,
                                 16385,
                                 70000,
                                 std::size_t(3) << 20};
    for (const std::size_t size : sizes) {
        SCOPED_TRACE(size);
        const int count = size > 1024 ? 20 : blocksPerSize;
        std::vector<unsigned char*> blocks;
        for (int i = 0; i < count; ++i) {
            auto* block = static_cast<unsigned char*>(pool.allocate(size));
            ASSERT_TRUE(block);
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % SlabPool::granule, 0u);
            // Each block finds its size from its address alone.
            EXPECT_EQ(SlabPool::classOfBlock(block), SlabPool::classOf(size));
            std::memset(block, i & 0xFF, size);
            blocks.push_back(block);
        }
        // A block that overlapped another, or the pool's own bookkeeping,
        // would have lost its pattern, and a header overwritten would
        // name another size.
        for (int i = 0; i < count; ++i) {
            for (std::size_t b = 0; b < size; b += 7)
                ASSERT_EQ(blocks[i][b], i & 0xFF) << "block " << i << " byte " << b;
            EXPECT_EQ(SlabPool::classOfBlock(blocks[i]), SlabPool::classOf(size));
        }
        for (unsigned char* block : blocks)
            SlabPool::release(block);
    }
    SlabPool::release(nullptr);
    EXPECT_EQ(pool.slabCount(), 0u);
}

TEST(SlabPool, EmptySlabsWaitAsSparesForAnySize) {
    SlabPool pool;
    std::vector<void*> blocks;
    for (int i = 0; i < blocksPerSize; ++i)
        blocks.push_back(pool.allocate(240));
    const std::size_t full = pool.slabCount();
    EXPECT_GE(full, blocksPerSize * 240 / SlabPool::slabBytes);
    ASSERT_LE(full, SlabPool::sparesKept);
    // Giving back every other block empties no slab; the rest empties them
    // all, and each waits as a spare.
    for (std::size_t i = 0; i < blocks.size(); i += 2)
        SlabPool::release(blocks[i]);
    EXPECT_EQ(pool.slabCount(), full);
    EXPECT_EQ(pool.spareCount(), 0u);
    for (std::size_t i = 1; i < blocks.size(); i += 2)
        SlabPool::release(blocks[i]);
    EXPECT_EQ(pool.slabCount(), 0u);
    EXPECT_EQ(pool.spareCount(), full);
    // A block of another size takes a spare, set up for its size.
    std::vector<std::uintptr_t> slabs;
    for (void* block : blocks)
        slabs.push_back(slabOf(block));
    auto* const other = static_cast<unsigned char*>(pool.allocate(64));
    std::memset(other, 0xAB, 64);
    EXPECT_NE(std::find(slabs.begin(), slabs.end(), slabOf(other)), slabs.end());
    EXPECT_EQ(SlabPool::classOfBlock(other), SlabPool::classOf(64));
    EXPECT_EQ(pool.slabCount(), 1u);
    EXPECT_EQ(pool.spareCount(), full - 1);
    SlabPool::release(other);
    EXPECT_EQ(pool.spareCount(), full);
}

TEST(SlabPool, LargerObjectsShareSlabsThatBecomeSpares) {
    SlabPool pool;
    std::vector<void*> blocks;
    std::set<std::uintptr_t> slabs;
    for (int i = 0; i < 20; ++i) {
        blocks.push_back(pool.allocate(9000));
        slabs.insert(slabOf(blocks.back()));
    }
    EXPECT_LT(slabs.size(), blocks.size() / 4);
    EXPECT_EQ(pool.slabCount(), 0u);
    for (void* block : blocks)
        SlabPool::release(block);
    // All but the one that takes the next object.
    EXPECT_EQ(pool.spareCount(), slabs.size() - 1);
    void* const again = pool.allocate(9000);
    EXPECT_NE(slabs.find(slabOf(again)), slabs.end());
    SlabPool::release(again);
}

// The system's memory, while it lasts; what is rested is scribbled over,
// as if the system had taken the pages and given them back. The clock is
// the test's.
bool systemHasMemory = true;
std::size_t slabsRested = 0;
std::uint64_t testNow = 0;
void* mapWhileThereIsMemory(std::size_t bytes) noexcept {
    return systemHasMemory ? CMFPDOM_TolvicNet_R2::mapSlabMemory(bytes) : nullptr;
}
void restScribbling(void* region, std::size_t bytes) noexcept {
    constexpr std::size_t kept = 4096;
    std::memset(static_cast<char*>(region) + kept, 0x5A, bytes - kept);
    CMFPDOM_TolvicNet_R2::restSlabMemory(region, bytes);
    ++slabsRested;
}
std::uint64_t testClock() noexcept {
    return testNow;
}
const CMFPDOM_TolvicNet_R2::SlabMemorySource whileThereIsMemory{
    mapWhileThereIsMemory, CMFPDOM_TolvicNet_R2::unmapSlabMemory, restScribbling, testClock};

TEST(SlabPool, WithoutMemoryAllocationsAnswerNullAndSparesServe) {
    systemHasMemory = true;
    SlabPool pool(whileThereIsMemory);
    void* const kept = pool.allocate(100);
    void* const spare = pool.allocate(200);
    ASSERT_TRUE(kept && spare);
    systemHasMemory = false;
    // A size class without a slab, the first shared slab and an object's
    // own region all need memory of their own.
    for (const std::size_t size : {std::size_t(8), std::size_t(2000), SlabPool::largestShared + 1})
        EXPECT_EQ(pool.allocate(size), nullptr) << size;
    // A slab with room still serves, and so does one given back.
    void* const beside = pool.allocate(100);
    EXPECT_EQ(slabOf(beside), slabOf(kept));
    SlabPool::release(spare);
    void* const fromSpare = pool.allocate(8);
    EXPECT_EQ(slabOf(fromSpare), slabOf(spare));
    for (void* block : {kept, beside, fromSpare})
        SlabPool::release(block);
    systemHasMemory = true;
}

TEST(SlabPool, SlabsBeyondTheSparesLieFallowForReuse) {
    systemHasMemory = true;
    SlabPool pool(whileThereIsMemory);
    // A block of the largest class per slab, over twice the spares' number
    // of slabs.
    const std::size_t perSlab = SlabPool::slabBytes / SlabPool::largestPooled - 1;
    const std::size_t slabs = 2 * SlabPool::sparesKept + 1;
    std::vector<void*> blocks(slabs * perSlab);
    for (void*& block : blocks)
        ASSERT_TRUE(block = pool.allocate(SlabPool::largestPooled));
    ASSERT_EQ(pool.slabCount(), slabs);
    slabsRested = 0;
    SlabPool::releaseMany(blocks.data(), blocks.size());
    EXPECT_EQ(pool.slabCount(), 0u);
    EXPECT_EQ(pool.spareCount(), SlabPool::sparesKept);
    EXPECT_EQ(pool.fallowCount(), slabs - SlabPool::sparesKept);
    // The fallow slabs keep their pages through the turn they were laid
    // fallow in and the next one, in case the next tree wants them.
    const auto turn = [&] {
        testNow += SlabPool::turnMilliseconds;
        SlabPool::release(pool.allocate(SlabPool::largestPooled));
    };
    turn();
    EXPECT_EQ(slabsRested, 0u);
    turn();
    EXPECT_EQ(slabsRested, slabs - SlabPool::sparesKept);
    EXPECT_EQ(pool.fallowCount(), slabs - SlabPool::sparesKept);
    // Without memory from the system the pool makes as many blocks of
    // another size again, the spares first, then from slabs whose pages
    // were taken meanwhile.
    systemHasMemory = false;
    constexpr std::size_t otherSize = SlabPool::largestPooled - SlabPool::granule;
    std::vector<unsigned char*> again(blocks.size());
    for (std::size_t i = 0; i < again.size(); ++i) {
        again[i] = static_cast<unsigned char*>(pool.allocate(otherSize));
        ASSERT_TRUE(again[i]) << i;
        std::memset(again[i], static_cast<int>(i & 0xFF), otherSize);
        if (pool.spareCount() > 0) {
            EXPECT_EQ(pool.fallowCount(), slabs - SlabPool::sparesKept) << i;
        }
    }
    EXPECT_EQ(pool.fallowCount() + pool.slabCount(), slabs);
    for (std::size_t i = 0; i < again.size(); ++i) {
        ASSERT_EQ(again[i][0], i & 0xFF) << i;
        ASSERT_EQ(again[i][otherSize - 1], i & 0xFF) << i;
        EXPECT_EQ(SlabPool::classOfBlock(again[i]), SlabPool::classOf(otherSize));
    }
    systemHasMemory = true;
    for (unsigned char* block : again)
        SlabPool::release(block);
}

TEST(SlabPool, BatchesMakeASlabForTheirFirstBlockOnly) {
    SlabPool pool;
    const std::size_t sizeClass = SlabPool::classOf(240);
    std::vector<void*> blocks(blocksPerSize);
    // Each batch ends where its slab's room does, so a slab that cannot be
    // had fails a whole batch rather than shortening one unseen.
    std::size_t taken = 0;
    for (std::size_t batches = 1; taken < blocks.size(); ++batches) {
        const std::size_t made =
            pool.allocateMany(sizeClass, blocks.data() + taken, blocks.size() - taken);
        ASSERT_GT(made, 0u);
        EXPECT_LE(made, SlabPool::slabBytes / 240);
        taken += made;
        EXPECT_EQ(pool.slabCount(), batches);
    }
    std::sort(blocks.begin(), blocks.end());
    EXPECT_EQ(std::adjacent_find(blocks.begin(), blocks.end()), blocks.end());
    for (void* block : blocks)
        EXPECT_EQ(SlabPool::classOfBlock(block), sizeClass);
    SlabPool::releaseMany(blocks.data(), blocks.size());
    EXPECT_EQ(pool.slabCount(), 0u);
}

TEST(SlabPool, BlocksMadeOnOneThreadGoBackOnAnother) {
    SlabPool pool;
    constexpr int threads = 4;
    constexpr int rounds = 20;
    // made[round % 2][t]: the blocks thread t made in that round.
    std::vector<std::vector<void*>> made[2] = {std::vector<std::vector<void*>>(threads),
                                               std::vector<std::vector<void*>>(threads)};
    for (int round = 0; round < rounds; ++round) {
        auto& previous = made[(round + 1) % 2];
        auto& current = made[round % 2];
        std::vector<std::thread> workers;
        for (int t = 0; t < threads; ++t)
            workers.emplace_back([&, t] {
                // Give back what the neighbour made last round, make anew.
                for (void* block : previous[(t + 1) % threads])
                    SlabPool::release(block);
                previous[(t + 1) % threads].clear();
                for (int i = 0; i < 500; ++i) {
                    void* block = pool.allocate(static_cast<std::size_t>(16 + 8 * (i % 40)));
                    if (block)
                        current[t].push_back(block);
                }
            });
        for (std::thread& worker : workers)
            worker.join();
    }
    for (auto& round : made)
        for (auto& blocks : round)
            for (void* block : blocks)
                SlabPool::release(block);
    EXPECT_EQ(pool.slabCount(), 0u);
    EXPECT_LE(pool.spareCount(), SlabPool::sparesKept);
}

// A thread keeps the blocks its trees give back for its next tree, up to a
// budget: a thread that once held a huge tree must not hold all of its
// memory afterwards, and none of it once the thread has ended. (Builds that
// take nodes from the heap have no pool slabs to count.)
TEST(NodeMemory, AThreadKeepsAtMostItsBudgetOfFreeBlocks) {
    constexpr std::size_t blockBytes = 100;
    constexpr std::size_t treeBytes = std::size_t(32) << 20;
    constexpr std::size_t budgetSlabs = (std::size_t(8) << 20) / SlabPool::slabBytes;
    std::size_t slabsAfterFreeing = 0;
    std::thread([&] {
        std::vector<void*> blocks(treeBytes / blockBytes);
        for (void*& block : blocks) {
            block = CMFPDOM_TolvicNet_R2::allocateNodeMemory(blockBytes);
            ASSERT_TRUE(block);
        }
        for (void* block : blocks)
            CMFPDOM_TolvicNet_R2::releaseNodeMemory(block);
        slabsAfterFreeing = CMFPDOM_TolvicNet_R2::nodePool().slabCount();
    }).join();
    EXPECT_LE(slabsAfterFreeing, budgetSlabs + budgetSlabs / 4);
    EXPECT_EQ(CMFPDOM_TolvicNet_R2::nodePool().slabCount(), 0u);
}

} // namespace
