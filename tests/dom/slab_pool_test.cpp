#include "dom/NodeMemory.h"
#include "dom/NodePool.h"
#include "dom/SlabPool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

namespace {

using CMFPDOM_TolvicNet_R2::SlabPool;

// Enough blocks of every size to fill several slabs.
constexpr int blocksPerSize = 3000;

TEST(SlabPool, BlocksAreAlignedAndDoNotOverlap) {
    SlabPool pool;
    for (const std::size_t size : {0, 1, 8, 9, 16, 24, 120, 240, 1016, 1017, 1024, 1025, 70000}) {
        SCOPED_TRACE(size);
        const int count = size > 1024 ? 50 : blocksPerSize;
        std::vector<unsigned char*> blocks;
        for (int i = 0; i < count; ++i) {
            auto* block = static_cast<unsigned char*>(pool.allocate(size));
            ASSERT_TRUE(block);
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % SlabPool::granule, 0u);
            std::memset(block, i & 0xFF, size);
            blocks.push_back(block);
        }
        // A block that overlapped another, or the pool's own bookkeeping,
        // would have lost its pattern.
        for (int i = 0; i < count; ++i)
            for (std::size_t b = 0; b < size; b += 7)
                ASSERT_EQ(blocks[i][b], i & 0xFF) << "block " << i << " byte " << b;
        for (unsigned char* block : blocks)
            SlabPool::release(block);
    }
    SlabPool::release(nullptr);
}

TEST(SlabPool, EmptySlabsGoBackExceptOneSparePerSize) {
    SlabPool pool;
    std::vector<void*> blocks;
    for (int i = 0; i < blocksPerSize; ++i)
        blocks.push_back(pool.allocate(240));
    const std::size_t full = pool.slabCount();
    EXPECT_GE(full, blocksPerSize * 256 / SlabPool::slabBytes);
    // Giving back every other block frees no slab; the rest empties them.
    for (std::size_t i = 0; i < blocks.size(); i += 2)
        SlabPool::release(blocks[i]);
    EXPECT_EQ(pool.slabCount(), full);
    for (std::size_t i = 1; i < blocks.size(); i += 2)
        SlabPool::release(blocks[i]);
    EXPECT_EQ(pool.slabCount(), 1u);
    // The spare serves the next block.
    void* again = pool.allocate(240);
    EXPECT_EQ(pool.slabCount(), 1u);
    SlabPool::release(again);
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
        EXPECT_LE(made, SlabPool::slabBytes / (240 + sizeof(void*)));
        taken += made;
        EXPECT_EQ(pool.slabCount(), batches);
    }
    std::sort(blocks.begin(), blocks.end());
    EXPECT_EQ(std::adjacent_find(blocks.begin(), blocks.end()), blocks.end());
    for (void* block : blocks)
        EXPECT_EQ(SlabPool::classOfBlock(block), sizeClass);
    SlabPool::releaseMany(blocks.data(), blocks.size());
    EXPECT_EQ(pool.slabCount(), 1u);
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
    // Every class used keeps at most its one spare.
    EXPECT_LE(pool.slabCount(), 40u);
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
    EXPECT_LE(CMFPDOM_TolvicNet_R2::nodePool().slabCount(), 1u);
}

} // namespace
