#include "table/model/SmallBlocks.h"
#include "table/model/GridCtrl.h"

#include <gtest/gtest.h>
#include <set>
#include <thread>
#include <vector>

namespace {

// Blocks of one size never overlap, a freed block is the next one handed out, and a
// chunk serves many blocks before the next is taken.
TEST(SmallBlocks, BlocksOfEachSizeAreDistinctAndReused)
{
    SmallBlocks::Pools pools;
    for (const std::size_t size : {std::size_t(8), std::size_t(16), std::size_t(96), SmallBlocks::kLargest}) {
        SCOPED_TRACE(size);
        std::vector<char*> blocks;
        for (int i = 0; i < 2000; ++i) {
            auto* block = static_cast<char*>(pools.Allocate(size));
            ASSERT_EQ(reinterpret_cast<std::uintptr_t>(block) % 8, 0u);
            std::fill(block, block + size, char(i));
            blocks.push_back(block);
        }
        std::set<char*> sorted(blocks.begin(), blocks.end());
        ASSERT_EQ(sorted.size(), blocks.size());
        for (auto next = std::next(sorted.begin()); next != sorted.end(); ++next)
            EXPECT_GE(*next - *std::prev(next), std::ptrdiff_t(size));
        for (int i = 0; i < 2000; ++i)
            EXPECT_EQ(blocks[size_t(i)][size - 1], char(i)); // nothing wrote over another block
        pools.Release(blocks[7], size);
        EXPECT_EQ(pools.Allocate(size), blocks[7]);
    }
    EXPECT_LT(pools.ChunkCount(), 20u);
    EXPECT_FALSE(SmallBlocks::Pooled(0));
    EXPECT_FALSE(SmallBlocks::Pooled(12));
    EXPECT_FALSE(SmallBlocks::Pooled(SmallBlocks::kLargest + 8));
}

TEST(SmallBlocks, TwoThreadsShareThePools)
{
    SmallBlocks::Pools pools;
    const auto churn = [&pools] {
        std::vector<void*> held;
        for (int round = 0; round < 20000; ++round) {
            held.push_back(pools.Allocate(24));
            if (round % 3 == 0) {
                pools.Release(held.back(), 24);
                held.pop_back();
            }
        }
        for (void* block : held)
            pools.Release(block, 24);
    };
    std::thread other(churn);
    churn();
    other.join();
    // Every block went back: the chunks hand out all they hold before a new one is taken.
    const std::size_t chunks = pools.ChunkCount();
    const std::size_t held = chunks * (SmallBlocks::kChunkBytes / 24);
    for (std::size_t i = 0; i < held; ++i)
        pools.Allocate(24);
    EXPECT_EQ(pools.ChunkCount(), chunks);
    pools.Allocate(24);
    EXPECT_EQ(pools.ChunkCount(), chunks + 1);
}

// Tables built from small blocks grow, shrink and move their rows as before.
TEST(SmallBlocks, TablesKeepTheirCellsThroughInsertsAndRemovals)
{
    CGridCtrl table;
    ASSERT_TRUE(table.SetColumnCount(1));
    ASSERT_TRUE(table.SetRowCount(1000));
    for (int row = 0; row < 1000; ++row)
        table.SetCellText(row, 0, GbkText(QByteArray::number(row)));
    ASSERT_TRUE(table.SetColumnCount(3));
    ASSERT_TRUE(table.SetRowCount(500));
    ASSERT_TRUE(table.SetColumnCount(1));
    for (int row = 0; row < 500; ++row)
        ASSERT_EQ(table.GetCellText(row, 0), GbkText(QByteArray::number(row)));
}

} // namespace
