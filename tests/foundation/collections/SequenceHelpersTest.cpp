#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/collections/IenumerableExtensions.h"
#include "foundation/collections/LinqPlus.h"
#include "foundation/testing/ScriptedRandomSource.h"

namespace {
struct Item {
    int id;
    float key;
};
}  // namespace

TEST(LinqPlus, SelectionsPickTheEarliestOfEqualKeys) {
    using V = std::vector<Item>;
    auto byKey = [](const Item& i) { return i.key; };
    struct Case {
        V items;
        int maxId, minId;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (const Case& c : {Case{V{{0, 3}, {1, 7}, {2, 7}, {3, 1}}, 1, 3}, Case{V{{0, 2}, {1, 1}, {2, 1}}, 0, 1},
                          // NaN ranks below every number and equal to NaN.
                          Case{V{{0, 2}, {1, nan}, {2, 1}}, 0, 1}, Case{V{{0, nan}, {1, 1}}, 1, 0},
                          Case{V{{0, nan}, {1, nan}}, 0, 0}}) {
        EXPECT_EQ(LinqPlus::AnyMaxBy(c.items, byKey).ToVector().at(0).id, c.maxId);
        EXPECT_EQ(LinqPlus::AnyMinBy(c.items, byKey).ToVector().at(0).id, c.minId);
    }
    V none;
    EXPECT_TRUE(LinqPlus::AnyMaxBy(none, byKey).ToVector().empty());
    EXPECT_TRUE(LinqPlus::AnyMinBy(none, byKey).ToVector().empty());
    EXPECT_EQ(LinqPlus::AnyMaxBy(none, byKey).FirstOrDefault().id, 0);

    // Absent keys rank below present ones.
    std::vector<std::shared_ptr<int>> keys{nullptr, std::make_shared<int>(1), nullptr};
    auto self = [](const std::shared_ptr<int>& p) { return p; };
    EXPECT_EQ(LinqPlus::AnyMaxBy(keys, self).FirstOrDefault(), keys[1]);
    EXPECT_EQ(LinqPlus::AnyMinBy(keys, self).FirstOrDefault(), nullptr);
}

TEST(LinqPlus, SelectionsAreLazyAndRunAgainOnEveryWalk) {
    std::vector<int> values{1, 5};
    int calls = 0;
    auto counted = [&calls](int v) {
        ++calls;
        return v;
    };
    auto best = LinqPlus::AnyMaxBy(values, counted);
    EXPECT_EQ(calls, 0);
    values.push_back(9);
    EXPECT_EQ(best.FirstOrDefault(), 9);
    EXPECT_EQ(calls, 3);  // one selector call per element
    EXPECT_EQ(best.FirstOrDefault(), 9);
    EXPECT_EQ(calls, 6);

    // A temporary source is kept by the sequence.
    auto fromTemporary = LinqPlus::AnyMinBy(std::vector<int>{4, 2, 8}, [](int v) { return v; });
    EXPECT_EQ(fromTemporary.FirstOrDefault(), 2);
}

TEST(LinqPlus, IndexHelpers) {
    std::vector<int> values{4, 9, 9};
    EXPECT_EQ(LinqPlus::AnyMaxIndex(values).ToVector(), std::vector<int>{1});
    EXPECT_EQ(LinqPlus::AnyMaxIndex(std::vector<int>{3}).ToVector(), std::vector<int>{0});
    EXPECT_TRUE(LinqPlus::AnyMaxIndex(std::vector<int>{}).ToVector().empty());

    std::vector<int> tested;
    auto secondPasses = [&tested](int v) {
        tested.push_back(v);
        return v == 9;
    };
    EXPECT_EQ(LinqPlus::AnyIndex(values, secondPasses), 1);
    EXPECT_EQ(tested, (std::vector<int>{4, 9}));
    EXPECT_EQ(LinqPlus::AnyIndex(std::vector<int>{}, secondPasses), -1);

    std::map<std::string, int> entries{{"a", 1}, {"b", 2}};
    EXPECT_EQ(LinqPlus::FirstOrNullable(entries)->first, "a");
    EXPECT_FALSE(LinqPlus::FirstOrNullable(std::map<std::string, int>{}).has_value());
}

TEST(IenumerableExtensions, NullTolerance) {
    const std::vector<int>* missing = nullptr;
    std::function<bool(int)> noPredicate;
    EXPECT_FALSE(IenumerableExtensions::ContainsBy(missing, noPredicate));
    std::vector<int> values{1, 2, 3};
    EXPECT_THROW(IenumerableExtensions::ContainsBy(values, noPredicate), std::invalid_argument);
    EXPECT_TRUE(IenumerableExtensions::ContainsBy(values, [](int v) { return v == 3; }));
    EXPECT_FALSE(IenumerableExtensions::ContainsBy(values, [](int v) { return v == 4; }));

    EXPECT_TRUE(IenumerableExtensions::Nvl(missing).ToVector().empty());
    EXPECT_EQ(IenumerableExtensions::Nvl(&values).ToVector(), values);

    auto one = IenumerableExtensions::ToEnumerable(std::shared_ptr<int>());
    auto walked = one.ToVector();
    ASSERT_EQ(walked.size(), 1u);
    EXPECT_EQ(walked[0], nullptr);
}

TEST(IenumerableExtensions, RandomElementDrawsOnePosition) {
    EXPECT_EQ(IenumerableExtensions::RandomElement(static_cast<const std::vector<int>*>(nullptr)), 0);
    EXPECT_EQ(IenumerableExtensions::RandomElement(std::vector<std::string>{}), "");

    ScriptedRandomSource random;
    random.PushInts({2, 0});
    ScopedSharedRandom scope(random);
    std::list<std::string> names{"a", "b", "c"};  // not indexable: reached by walking
    EXPECT_EQ(IenumerableExtensions::RandomElement(names), "c");
    EXPECT_EQ(IenumerableExtensions::RandomElement(std::vector<std::string>{"only"}), "only");
    EXPECT_EQ(random.IntRanges(), (std::vector<std::pair<int, int>>{{0, 3}, {0, 1}}));
}

namespace {
using Step = RoutineStep<std::string>;
using R = ValueRoutine<std::string>;

R Yields(std::vector<std::string> values) {
    for (const auto& v : values) co_yield Step(v);
}
R Outer(int* resumed) {
    ++*resumed;
    co_yield Step(std::string("A"));
    ++*resumed;
    std::vector<std::string> bc{"B", "C"}, none;  // (g++ 12: no braced temporaries in co_yield operands)
    co_yield Step(Yields(bc));
    ++*resumed;
    co_yield Step(Yields(none));  // yields nothing: adds no step
    co_yield Step(std::string("D"));
    ++*resumed;
}
R Innermost() { co_yield Step(std::string("deep")); }
R Middle() { co_yield Step(Innermost()); }
R Deep() {
    co_yield Step(std::string("x"));
    co_yield Step(Middle());
    co_yield Step(std::string());  // the empty value (a frame's wait) passes unchanged
}

// Steps a flattened routine by hand, counting steps up to and including the one that ends it.
std::pair<std::vector<std::string>, int> StepAll(Generator<std::string> g) {
    std::vector<std::string> values;
    int steps = 1;
    auto it = g.begin();
    for (; !(it == std::default_sentinel); ++it, ++steps) values.push_back(*it);
    return {values, steps};
}
}  // namespace

TEST(IenumerableExtensions, FlattenStepsNestedRoutinesInPlace) {
    int resumed = 0;
    auto [values, steps] = StepAll(IenumerableExtensions::Flatten(Outer(&resumed)));
    EXPECT_EQ(values, (std::vector<std::string>{"A", "B", "C", "D"}));
    EXPECT_EQ(steps, 5);  // four values, and the fifth step ends it
    EXPECT_EQ(resumed, 4);

    auto [deep, deepSteps] = StepAll(IenumerableExtensions::Flatten(Deep()));
    EXPECT_EQ(deep, (std::vector<std::string>{"x", "deep", ""}));
    EXPECT_EQ(deepSteps, 4);
}
