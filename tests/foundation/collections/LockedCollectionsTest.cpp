#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <set>
#include <thread>
#include <vector>

#include "foundation/collections/LockedList.h"
#include "foundation/collections/LockedQueue.h"

TEST(LockedList, ConcurrentAddsLoseNothing) {
    LockedList<int> list;
    constexpr int kThreads = 4, kEach = 1000;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&list, t] {
            for (int i = 0; i < kEach; ++i) {
                list.Add(t * kEach + i);
                if (i % 100 == 0) (void)list.ToList();  // readers interleave with writers
            }
        });
    for (auto& th : threads) th.join();
    EXPECT_EQ(list.Count(), kThreads * kEach);
    auto items = list.ToList();
    EXPECT_EQ(std::set<int>(items.begin(), items.end()).size(), static_cast<std::size_t>(kThreads * kEach));
}

TEST(LockedList, CopiesLookupsAndRemovals) {
    LockedList<std::shared_ptr<int>> list;
    auto one = std::make_shared<int>(1), two = std::make_shared<int>(2);
    list.Add(one);
    list.Add(two);
    list.Add(one);

    auto copy = list.ToList();
    copy.push_back(two);
    list.Remove(two);
    EXPECT_EQ(copy.size(), 4u);
    EXPECT_EQ(list.Count(), 2);

    list.Remove(one);  // only the first of two equal items
    EXPECT_EQ(list.ToList(), std::vector<std::shared_ptr<int>>{one});
    list.Remove(two);  // not there: nothing happens
    EXPECT_EQ(list.Count(), 1);

    EXPECT_EQ(list.GetFirst([](const auto& p) { return *p == 7; }), nullptr);
    // The lock admits its holder again: a predicate may ask the list itself.
    EXPECT_EQ(list.GetFirst([&list](const auto&) { return list.Count() == 1; }), one);

    LockedList<int> ints;
    for (int v : {5, 6, 7}) ints.Add(v);
    EXPECT_EQ(ints.GetFirst([](int v) { return v > 5; }), 6);
    EXPECT_THROW(ints.GetFirst([](int) -> bool { throw std::runtime_error("boom"); }), std::runtime_error);
    ints.Add(8);  // the lock was released on the way out
    EXPECT_EQ(ints.Count(), 4);
}

TEST(LockedQueue, ConcurrentEnqueuesKeepEachThreadsOrder) {
    LockedQueue<int> queue;
    constexpr int kThreads = 4, kEach = 1000;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&queue, t] {
            for (int i = 0; i < kEach; ++i) queue.Enqueue(t * kEach + i);
        });
    for (auto& th : threads) th.join();
    ASSERT_EQ(queue.Count(), kThreads * kEach);
    std::vector<int> last(kThreads, -1);
    for (int n = 0; n < kThreads * kEach; ++n) {
        int v = queue.Dequeue();
        int t = v / kEach;
        EXPECT_GT(v % kEach, last[t]);
        last[t] = v % kEach;
    }
    EXPECT_EQ(queue.Count(), 0);
}

TEST(LockedQueue, EmptyDequeueFailsAndTheQueueStaysUsable) {
    LockedQueue<int> queue;
    EXPECT_THROW(queue.Dequeue(), std::logic_error);
    queue.Enqueue(1);
    queue.Enqueue(2);
    EXPECT_EQ(queue.Dequeue(), 1);
    EXPECT_EQ(queue.Dequeue(), 2);
}

TEST(LockedQueue, ProducersAndConsumersAtOnceLoseNothing) {
    // The downloader's pattern: test the count, then dequeue; another thread
    // may empty the queue in between, which Dequeue reports.
    LockedQueue<int> queue;
    constexpr int kEach = 2000;
    std::atomic<int> taken{0}, sum{0}, producersDone{0};
    std::vector<std::thread> threads;
    for (int p = 0; p < 2; ++p)
        threads.emplace_back([&] {
            for (int i = 1; i <= kEach; ++i) queue.Enqueue(i);
            ++producersDone;
        });
    for (int c = 0; c < 2; ++c)
        threads.emplace_back([&] {
            while (producersDone < 2 || queue.Count() > 0) {
                if (queue.Count() == 0) continue;
                try {
                    sum += queue.Dequeue();
                    ++taken;
                } catch (const std::logic_error&) {
                    // emptied by the other consumer in between
                }
            }
        });
    for (auto& th : threads) th.join();
    EXPECT_EQ(taken, 2 * kEach);
    EXPECT_EQ(sum, 2 * (kEach * (kEach + 1) / 2));
}
