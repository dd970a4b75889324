// Quad-tree insertion and area queries over 100,000 points, and the weighted
// pick over 1,000 items.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include "foundation/maths/QuadTree.h"
#include "foundation/collections/WeightedSet.h"

namespace {

// The trees below store plain pointers to these and do not own them; Points() keeps them alive.
struct Point : IQuadTreeObject {
    explicit Point(engine::Vector2 p) : p(p) {}
    engine::Vector2 GetPosition() const override { return p; }
    engine::Vector2 p;
};

constexpr int kPoints = 100000;
constexpr float kSide = 1000.0f;
const engine::Rect kBounds{0, 0, kSide, kSide};

std::vector<std::unique_ptr<Point>> MakePoints() {
    // A fixed seed gives the same points on each run, so timings can be compared.
    std::mt19937 rng(12345);
    std::uniform_real_distribution<float> coord(0.0f, kSide);
    std::vector<std::unique_ptr<Point>> points;
    points.reserve(kPoints);
    // Braces evaluate left to right, so x is drawn before y; a call in parentheses would leave
    // that order open.
    for (int i = 0; i < kPoints; ++i) points.push_back(std::make_unique<Point>(engine::Vector2{coord(rng), coord(rng)}));
    return points;
}

// Built once on first use and shared by the insert and query benchmarks, so generating points is
// not timed.
const std::vector<std::unique_ptr<Point>>& Points() {
    static const auto points = MakePoints();
    return points;
}

void BM_QuadTreeInsert100k(benchmark::State& state) {
    const auto& points = Points();
    const int maxObjects = static_cast<int>(state.range(0));
    for (auto _ : state) {
        // A fresh tree on each pass, so building and freeing it are timed along with the
        // insertions. The argument sets maxObjects.
        QuadTree<const Point*> tree(maxObjects, kBounds);
        for (const auto& p : points) tree.Insert(p.get());
        benchmark::DoNotOptimize(tree);
    }
    state.SetItemsProcessed(state.iterations() * kPoints);
}
BENCHMARK(BM_QuadTreeInsert100k)->Arg(8)->Arg(32)->Unit(benchmark::kMillisecond);

void BM_QuadTreeAreaQuery(benchmark::State& state) {
    const auto& points = Points();
    QuadTree<const Point*> tree(16, kBounds);
    for (const auto& p : points) tree.Insert(p.get());
    // There is 0.1 point per unit of area (100,000 over 1000 x 1000), so a square of side 10 holds
    // about 10 points and one of side 50 about 250.
    const float side = static_cast<float>(state.range(0));
    std::mt19937 rng(7);
    // The corner's range stops short by one side to keep the square within the bounds: for side 50
    // it runs from 0 to 950.
    std::uniform_real_distribution<float> corner(0.0f, kSide - side);
    std::size_t found = 0;
    for (auto _ : state) {
        auto result = tree.RetrieveObjectsInArea({corner(rng), corner(rng), side, side});
        found += result->size();
        benchmark::DoNotOptimize(result);
    }
    state.counters["found/query"] = benchmark::Counter(static_cast<double>(found) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_QuadTreeAreaQuery)->Arg(10)->Arg(50)->Unit(benchmark::kMicrosecond);

void BM_WeightedPick1000(benchmark::State& state) {
    std::vector<int> items(1000);
    for (int i = 0; i < 1000; ++i) items[static_cast<std::size_t>(i)] = i;
    // Weights cycle through 0 to 6, so 143 of the 1000 items weigh nothing and the total is 2997.
    WeightedSet<int> set(items, [](const int& i) { return static_cast<float>(i % 7); });
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> bias(0.0f, 1.0f);
    // Drawing the bias is part of the measured time.
    for (auto _ : state) benchmark::DoNotOptimize(set.RandomElementByBias(bias(rng)));
}
BENCHMARK(BM_WeightedPick1000);

void BM_WeightedRandomElement1000(benchmark::State& state) {
    std::vector<int> items(1000);
    for (int i = 0; i < 1000; ++i) items[static_cast<std::size_t>(i)] = i;
    WeightedSet<int> set(items, [](const int& i) { return static_cast<float>(i % 7); });
    // No bias is passed in, so this loop has no generator of its own to time.
    for (auto _ : state) benchmark::DoNotOptimize(set.RandomElement());
}
BENCHMARK(BM_WeightedRandomElement1000);

}  // namespace
