/*
 * Checks a weighted choice that keeps a running sum per element and picks by comparing those sums
 * with bias times the total. Biases are passed directly or drawn from a scripted random source
 * installed as the shared one, which makes each pick predictable. The remaining tests cover sets
 * without usable weights, the moment a weight is read, and negative weights.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/collections/WeightedSet.h"
#include "foundation/testing/ScriptedRandomSource.h"

namespace {
struct Weapon {
    std::string name;
    float probability = 0;
};
float ByProbability(const Weapon& w) { return w.probability; }
}  // namespace

TEST(WeightedSet, BiasPicksTheFirstSumAboveTheTarget) {
    WeightedSet<Weapon> set(std::vector<Weapon>{{"a", 1}, {"b", 0}, {"c", 3}}, ByProbability);
    EXPECT_EQ(set.PartialSums(), (std::vector<float>{1, 1, 4}));
    struct Case {
        float bias;
        const char* expected;
    };
    // The total is 4, so 0.2499 gives the target 0.9996 and picks a. With 0.25 the target is
    // exactly 1, which the sums of a and b do not exceed, so c is picked.
    for (Case c : {Case{0.0f, "a"}, Case{0.2f, "a"}, Case{0.2499f, "a"}, Case{0.25f, "c"}, Case{0.5f, "c"},
                   Case{0.9999f, "c"}}) {
        EXPECT_EQ(set.RandomElementByBias(c.bias).name, c.expected) << "bias " << c.bias;
    }
}

TEST(WeightedSet, RandomElementRedrawsAnExactOne) {
    WeightedSet<Weapon> set(std::vector<Weapon>{{"a", 1}, {"b", 3}}, ByProbability);
    ScriptedRandomSource random{1.0f, 1.0f, 0.2f};
    ScopedSharedRandom scope(random);
    // Both draws of 1 are thrown away; 0.2 then gives the target 0.8, below the first sum of 1.
    EXPECT_EQ(set.RandomElement().name, "a");
    EXPECT_EQ(random.DrawCount(), 3);
}

TEST(WeightedSet, EmptyZeroAndSingleSets) {
    WeightedSet<std::shared_ptr<Weapon>> empty([](const std::shared_ptr<Weapon>& w) { return w->probability; });
    EXPECT_EQ(empty.RandomElementByBias(0.5f), nullptr);

    WeightedSet<Weapon> zeros(std::vector<Weapon>{{"a", 0}, {"b", 0}, {"c", 0}}, ByProbability);
    ScriptedRandomSource random;
    random.PushInts({2});
    ScopedSharedRandom scope(random);
    // With a total of 0 the bias is ignored and an index is drawn from the range 0 to 3; the
    // scripted 2 selects c.
    EXPECT_EQ(zeros.RandomElementByBias(0.1f).name, "c");
    EXPECT_EQ(random.IntRanges().at(0), std::make_pair(0, 3));

    WeightedSet<Weapon> single(std::vector<Weapon>{{"only", 2}}, ByProbability);
    for (float bias : {0.0f, 0.5f, 0.999f}) EXPECT_EQ(single.RandomElementByBias(bias).name, "only");
}

TEST(WeightedSet, WeightIsScoredWhenAdded) {
    auto w = std::make_shared<Weapon>(Weapon{"a", 1});
    auto v = std::make_shared<Weapon>(Weapon{"b", 1});
    WeightedSet<std::shared_ptr<Weapon>> set([](const std::shared_ptr<Weapon>& e) { return e->probability; });
    set.Add(w);
    set.Add(v);
    w->probability = 100;  // too late: the first element keeps weight 1
    // The sums are 1 and 2, so the target 1.2 falls to v. Had the weight been read again, the
    // total of 101 would have put the target inside w's share.
    EXPECT_EQ(set.RandomElementByBias(0.6f), v);
    EXPECT_EQ(set.Count(), 2);
    EXPECT_EQ(&set.Elements(), &set.Elements());
}

TEST(WeightedSet, NegativeWeightsFailOnlyThroughTheListConstructor) {
    try {
        WeightedSet<Weapon> set(std::vector<Weapon>{{"a", 1}, {"bad", -1}}, ByProbability);
        FAIL() << "expected a failure";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Cannot add negative number to weighted set");
    }

    // A set made from the weight function alone accepts a negative weight, while the list
    // constructor turns the check on for later Add calls too, even when its list is empty.
    WeightedSet<Weapon> unchecked(ByProbability);
    EXPECT_NO_THROW(unchecked.Add({"bad", -1}));

    // After a failed Add the element stays without a running sum; draws by
    // bias never reach it and never read past the sums.
    WeightedSet<Weapon> partly(std::vector<Weapon>{}, ByProbability);
    partly.Add({"a", 2});
    EXPECT_THROW(partly.Add({"bad", -1}), std::invalid_argument);
    EXPECT_EQ(partly.Count(), 2);
    EXPECT_EQ(partly.PartialSums().size(), 1u);
    for (float bias : {0.0f, 0.5f, 0.999f}) EXPECT_EQ(partly.RandomElementByBias(bias).name, "a");
}
