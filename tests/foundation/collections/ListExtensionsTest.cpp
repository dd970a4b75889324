#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "foundation/collections/ArrayExtensions.h"
#include "foundation/collections/ListExtensions.h"
#include "foundation/testing/ScriptedRandomSource.h"
#include "mapdata/poi/IObjectOnMap.h"

using engine::LogCapture;
using engine::LogLevel;
using S = std::vector<std::string>;

TEST(ListExtensions, DistinctAndNullTolerantAdds) {
    S list{"b"};
    S incoming{"a", "a", "b"};
    ListExtensions::AddDistinctRange(list, incoming);
    EXPECT_EQ(list, (S{"b", "a"}));
    ListExtensions::AddDistinct(list, std::string("a"));
    EXPECT_EQ(list.size(), 2u);

    S* none = nullptr;
    ListExtensions::AddDistinctRange(none, &incoming);
    ListExtensions::SafeAdd(none, std::string("x"));
    ListExtensions::SafeRemove(none, std::string("x"));
    ListExtensions::AddDistinctRange(&list, static_cast<const S*>(nullptr));
    ListExtensions::AddNullableRange(list, static_cast<const S*>(nullptr));
    ListExtensions::AddNullableRange(list, &incoming);
    EXPECT_EQ(list, (S{"b", "a", "a", "a", "b"}));
    ListExtensions::SafeRemove(&list, std::string("a"));
    EXPECT_EQ(list, (S{"b", "a", "a", "b"}));
    EXPECT_TRUE(ListExtensions::IsNullOrEmpty(none));
    EXPECT_TRUE(ListExtensions::IsNullOrEmpty(&incoming) == false);
}

TEST(ListExtensions, CaseInsensitiveTextSearch) {
    S list{"alpha", "BRAVO", "bravo"};
    EXPECT_EQ(ListExtensions::IndexOfString(list, "bravo"), 1);
    EXPECT_TRUE(ListExtensions::ContainsString(list, "ALPHA"));
    EXPECT_EQ(ListExtensions::IndexOfString(list, "brav"), -1);
}

TEST(ListExtensions, MoveChecksTheNewIndexFirst) {
    struct Case {
        int oldIndex, newIndex;
        S result;
        const char* logged;
    };
    for (const Case& c : {Case{0, 2, S{"b", "c", "a"}, nullptr}, Case{2, 0, S{"c", "a", "b"}, nullptr},
                          Case{1, 1, S{"a", "b", "c"}, nullptr},
                          Case{0, 3, S{"a", "b", "c"}, "New index is out of bounds"},
                          Case{7, 3, S{"a", "b", "c"}, "New index is out of bounds"},
                          Case{-1, 0, S{"a", "b", "c"}, "Old index is out of bounds"}}) {
        S list{"a", "b", "c"};
        LogCapture log;
        ListExtensions::Move(list, c.oldIndex, c.newIndex);
        EXPECT_EQ(list, c.result) << c.oldIndex << "->" << c.newIndex;
        auto info = log.Messages(LogLevel::Info);
        if (c.logged)
            EXPECT_EQ(info, S{c.logged});
        else
            EXPECT_TRUE(info.empty());
    }
}

TEST(ListExtensions, CyclingThroughPositions) {
    S list{"a", "b", "c"};
    struct Case {
        int start;
        const char* element;
        int after;
    };
    for (Case c : {Case{-1, "a", 0}, Case{0, "b", 1}, Case{2, "a", 0}}) {
        int index = c.start;
        EXPECT_EQ(ListExtensions::NextElement(list, index), c.element);
        EXPECT_EQ(index, c.after);
    }
    EXPECT_EQ(ListExtensions::NextIndex(S{}, 0), 0);
    EXPECT_EQ(ListExtensions::NextIndex(list, 1), 2);
    EXPECT_EQ(ListExtensions::NextIndex(list, 2), 0);
    int index = 0;
    EXPECT_THROW(ListExtensions::NextElement(S{}, index), std::out_of_range);
}

TEST(ListExtensions, RemovalsAndReverseWalk) {
    std::vector<int> numbers{1, 2, 1, 3};
    ListExtensions::RemoveAllExcept(numbers, 1);
    EXPECT_EQ(numbers, (std::vector<int>{1, 1}));
    ListExtensions::RemoveLast(numbers);
    EXPECT_EQ(numbers, std::vector<int>{1});
    std::vector<int> empty;
    EXPECT_THROW(ListExtensions::RemoveLast(empty), std::out_of_range);

    S list{"a", "b", "c"};
    S seen;
    for (const std::string& s : ListExtensions::ReverseEnumerator(list)) seen.push_back(s);
    EXPECT_EQ(seen, (S{"c", "b", "a"}));

    // Removing each yielded element during the walk still visits all of them.
    seen.clear();
    for (const std::string& s : ListExtensions::ReverseEnumerator(list)) {
        seen.push_back(s);
        list.erase(std::find(list.begin(), list.end(), s));
    }
    EXPECT_EQ(seen, (S{"c", "b", "a"}));
    EXPECT_TRUE(list.empty());
}

TEST(ListExtensions, RandomPicksAndDraws) {
    ScriptedRandomSource random;
    random.PushInts({1, 2, 0, 0, 0});
    ScopedSharedRandom scope(random);
    S list{"a", "b", "c"};
    EXPECT_EQ(ListExtensions::RandomElement(list), "b");
    EXPECT_EQ(ListExtensions::DrawRandomElement(list), "c");
    EXPECT_EQ(list, (S{"a", "b"}));
    // Picks without putting back: position 0 of {a, b, c}, of {b, c}, of {c}.
    S three{"a", "b", "c"};
    EXPECT_EQ(ListExtensions::RandomElements(three, 3), (S{"a", "b", "c"}));
    EXPECT_EQ(three.size(), 3u);
    EXPECT_TRUE(ListExtensions::RandomElements(three, 0).empty());

    S empty;
    EXPECT_THROW(ListExtensions::RandomElement(empty), std::out_of_range);
    EXPECT_THROW(ListExtensions::DrawRandomElement(empty), std::out_of_range);
}

TEST(ListExtensions, TooManyRandomElementsLogsThenFails) {
    ScriptedRandomSource random;
    random.PushInts({0});
    ScopedSharedRandom scope(random);
    LogCapture log;
    EXPECT_THROW(ListExtensions::RandomElements(S{"a"}, 2), std::out_of_range);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "List size can't be smaller than amount of random objects'"));
}

TEST(ArrayExtensions, GridsAndRows) {
    Array2D<int> grid = ArrayExtensions::ToMultidimensionalArray<int>({{1, 2, 3}, {4}});
    ASSERT_EQ(grid.Rows(), 2);
    ASSERT_EQ(grid.Columns(), 3);
    EXPECT_EQ(ArrayExtensions::ToJaggedArray(grid), (std::vector<std::vector<int>>{{1, 2, 3}, {4, 0, 0}}));

    Array2D<int> transposed = ArrayExtensions::ToMultidimensionalTransposedArray<int>({{1, 2, 3}, {4}});
    EXPECT_EQ(ArrayExtensions::ToJaggedArray(transposed), (std::vector<std::vector<int>>{{1, 4}, {2, 0}, {3, 0}}));
    EXPECT_EQ(ArrayExtensions::Transpose(grid), transposed);
    EXPECT_THROW(ArrayExtensions::ToMultidimensionalArray(std::vector<std::vector<int>>{}), std::invalid_argument);

    Array2D<int> copy = ArrayExtensions::CopyArray(grid);
    copy(0, 0) = 9;
    EXPECT_EQ(grid(0, 0), 1);
    EXPECT_EQ(ArrayExtensions::Fill(copy, 7)(1, 2), 7);

    struct Case {
        int a, b;
        bool inside;
    };
    for (Case c : {Case{0, 0, true}, Case{1, 2, true}, Case{-1, 0, false}, Case{0, -1, false}, Case{2, 0, false},
                   Case{0, 3, false}})
        EXPECT_EQ(ArrayExtensions::InBounds(grid, c.a, c.b), c.inside) << c.a << "," << c.b;
}

TEST(ArrayExtensions, IsValidIndex) {
    const std::vector<int> three{1, 2, 3};
    const std::vector<int> none;
    struct Case {
        const std::vector<int>* array;
        int index;
        bool valid;
    };
    for (Case c : {Case{&three, 0, true}, Case{&three, 2, true}, Case{&three, 3, false}, Case{&three, -1, false},
                   Case{&none, 0, false}, Case{nullptr, 0, false}})
        EXPECT_EQ(ArrayExtensions::IsValidIndex(c.array, c.index), c.valid) << c.index;
}

TEST(ArrayExtensions, SubArrayAndFill) {
    std::vector<int> data{1, 2, 3, 4};
    EXPECT_EQ(ArrayExtensions::SubArray(data, 1, 2), (std::vector<int>{2, 3}));
    EXPECT_EQ(ArrayExtensions::SubArray(data, 4, 0), std::vector<int>{});
    EXPECT_THROW(ArrayExtensions::SubArray(data, 3, 2), std::invalid_argument);
    EXPECT_THROW(ArrayExtensions::SubArray(data, 0, -1), std::invalid_argument);
    EXPECT_EQ(&ArrayExtensions::Fill(data, 0), &data);
    EXPECT_EQ(data, (std::vector<int>{0, 0, 0, 0}));
}

namespace {
struct Station : IObjectOnMap {
    explicit Station(float x) : x(x) {}
    engine::Vector3 GetPoint() override { return {x, 0, 0}; }
    float x;
};
std::vector<float> Xs(const std::vector<std::shared_ptr<Station>>& v) {
    std::vector<float> out;
    for (const auto& s : v) out.push_back(s->x);
    return out;
}
}  // namespace

TEST(ArrayExtensions, ShuffleByDistanceAlternatesFarApartObjects) {
    using F = std::vector<float>;
    struct Case {
        F xs, expected;
    };
    for (const Case& c : {Case{F{0, 1, 5, 2}, F{0, 5, 1, 2}}, Case{F{0, 1, 5}, F{0, 5, 1}},
                          Case{F{0, 3, -3}, F{0, 3, -3}},  // equal distances: the earliest
                          Case{F{4}, F{4}}, Case{F{}, F{}}}) {
        std::vector<std::shared_ptr<Station>> stations;
        for (float x : c.xs) stations.push_back(std::make_shared<Station>(x));
        ArrayExtensions::ShuffleByDistance(stations);
        EXPECT_EQ(Xs(stations), c.expected);
    }
    auto a = std::make_shared<Station>(0.0f), b = std::make_shared<Station>(1.0f);
    std::vector<std::shared_ptr<Station>> repeated{a, b, a, a};
    EXPECT_THROW(ArrayExtensions::ShuffleByDistance(repeated), std::out_of_range);
}
