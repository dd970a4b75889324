/*
 * Pins down a fixed-size queue that keeps its newest item at index 0 and a dictionary whose copies
 * do not share later changes. The queue tests fill slots step by step and compare the whole
 * content, because both the loop check and the search depend on which slots are still empty.
 * Shared pointers can be empty, plain ints cannot, and the two kinds are tested apart for that
 * reason.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/collections/FixedSizeQueue.h"
#include "foundation/collections/ImmutableDictionary.h"

namespace {
using Order = std::shared_ptr<std::string>;

// Lists the slots newest first and shows an empty pointer as "-", so unfilled slots are compared
// too.
std::vector<std::string> Slots(const FixedSizeQueue<Order>& q) {
    std::vector<std::string> out;
    for (int i = 0; i < q.Size(); ++i) out.push_back(q[i] ? *q[i] : "-");
    return out;
}
}  // namespace

TEST(FixedSizeQueue, KeepsTheNewestFirstAndSpotsAlternation) {
    auto a = std::make_shared<std::string>("A"), b = std::make_shared<std::string>("B"),
         c = std::make_shared<std::string>("C");
    FixedSizeQueue<Order> q(4, a);
    EXPECT_EQ(q.First(), a);
    EXPECT_EQ(Slots(q), (std::vector<std::string>{"A", "-", "-", "-"}));

    struct Step {
        Order item;
        std::vector<std::string> slots;
        bool looped;
    };
    // A queue is looped when items two slots apart are equal: B A B A passes, while A B A - fails
    // because B has no partner in the last slot.
    for (const Step& s : {Step{b, {"B", "A", "-", "-"}, false}, Step{a, {"A", "B", "A", "-"}, false},
                          Step{b, {"B", "A", "B", "A"}, true}, Step{c, {"C", "B", "A", "B"}, false},
                          Step{c, {"C", "C", "B", "A"}, false}}) {
        q.Enqueue(s.item);
        EXPECT_EQ(Slots(q), s.slots);
        EXPECT_EQ(q.IsLooped(), s.looped) << *s.item;
    }
    for (int i = 0; i < 4; ++i) q.Enqueue(a);
    EXPECT_TRUE(q.IsLooped());  // four equal items

    q.Clear();
    EXPECT_EQ(q.First(), nullptr);
    // The cleared slots all equal each other, yet empty ones do not count as a loop.
    EXPECT_FALSE(q.IsLooped());
    EXPECT_EQ(q.Size(), 4);
}

TEST(FixedSizeQueue, FirstOrDefaultSkipsEmptySlotsAndPrefersTheNewest) {
    auto a = std::make_shared<std::string>("A1"), b = std::make_shared<std::string>("A2");
    FixedSizeQueue<Order> q(4, a);
    q.Enqueue(b);
    int calls = 0;
    auto startsWithA = [&calls](const Order& o) {
        ++calls;
        return (*o)[0] == 'A';  // would crash on an empty slot
    };
    EXPECT_EQ(q.FirstOrDefault(startsWithA), b);
    calls = 0;
    // The predicate rejects everything, so the search visits both filled slots and skips the two
    // empty ones, hence two calls.
    EXPECT_EQ(q.FirstOrDefault([&](const Order& o) { return startsWithA(o) && false; }), nullptr);
    EXPECT_EQ(calls, 2);
}

TEST(FixedSizeQueue, SmallSizesAndValueTypes) {
    try {
        FixedSizeQueue<int> q(0);
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Can't create 0-size FixedSizeQueue");
    }
    EXPECT_THROW(FixedSizeQueue<int>(-1), std::length_error);

    FixedSizeQueue<int> pair(2, 1);
    pair.Enqueue(1);
    EXPECT_FALSE(pair.IsLooped());  // fewer than 3 slots

    // Value slots are never empty: a fresh queue of zeros is looped.
    FixedSizeQueue<int> ints(3);
    EXPECT_TRUE(ints.IsLooped());
    ints.Enqueue(5);
    EXPECT_EQ(ints[1], 0);
    EXPECT_FALSE(ints.IsLooped());
}

TEST(ImmutableDictionary, CopiesAreIndependentAndSetValueChains) {
    ImmutableDictionary<int, int> base;
    base.Add(8, 0);
    base.Add(1, 5);
    ImmutableDictionary<int, int> copy(base);
    copy.SetValue(8, 1).SetValue(7, 2);
    EXPECT_EQ(copy.Item(8), 1);
    EXPECT_EQ(copy.Item(7), 2);
    EXPECT_EQ(base.Item(8), 0);
    EXPECT_FALSE(base.ContainsKey(7));

    base.SetValue(1, 6);
    EXPECT_EQ(copy.Item(1), 5);
    // Keys come in insertion order; overwriting 8 did not move it behind 1.
    EXPECT_EQ(copy.Keys(), (std::vector<int>{8, 1, 7}));

    EXPECT_THROW(copy.Item(99), KeyNotFoundException);
    EXPECT_THROW(copy.Add(8, 3), std::invalid_argument);
}
