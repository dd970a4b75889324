/*
 * Checks that the pool hands out the last returned vector first, emptied by the reset function,
 * with capacity telling the two apart.
 */
#include "foundation/collections/SimplePool.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(SimplePool, ReturnedObjectsAreClearedAndReusedLastInFirstOut) {
    SimplePool<std::vector<int>> pool([](std::vector<int>& v) { v.clear(); });
    std::vector<int> fresh = pool.GetObject();
    EXPECT_TRUE(fresh.empty());

    std::vector<int> a{1, 2, 3};
    a.reserve(64);
    std::vector<int> b{4};
    pool.ReturnObject(std::move(a));
    pool.ReturnObject(std::move(b));
    EXPECT_EQ(pool.SpareCount(), 2u);
    EXPECT_TRUE(pool.GetObject().capacity() < 64);  // b came back first
    std::vector<int> again = pool.GetObject();
    EXPECT_TRUE(again.empty());
    // Clearing a vector keeps its storage, so the reserved 64 identifies this one as a.
    EXPECT_GE(again.capacity(), 64u);
    EXPECT_EQ(pool.SpareCount(), 0u);
}

}  // namespace
