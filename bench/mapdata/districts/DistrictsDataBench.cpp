// A large city's districts answer: 60 districts, each outlined by one polygon
// of 2,000 vertices with a 200-vertex hole. It is read when a game starts in a
// city (web answer or kept copy) and written into every automatic save as the
// neighbour districts, so reading and writing it must stay short.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/log/Log.h"
#include "foundation/serialization/Serializer.h"
#include "mapdata/districts/DistrictsData.h"

namespace {

constexpr int kDistricts = 60;
constexpr int kOutlineVertices = 2000;
constexpr int kHoleVertices = 200;

// Builds the same data on every call, so runs can be compared. The size is 60 districts of 2,000 +
// 200 vertices, that is 132,000 vertices or 264,000 coordinates.
std::shared_ptr<DistrictsData> MakeCity() {
    auto city = std::make_shared<DistrictsData>();
    city->name = "Big City";
    city->climate.windSpeed = std::vector<float>(12, 4.5f);
    for (int d = 0; d < kDistricts; ++d) {
        auto district = std::make_shared<DistrictBounds>();
        district->id = 1000 + d;
        district->name = "District " + std::to_string(d);
        district->population = MakeNullable<NullableInt>(10000 + d);
        district->sqrKm = 12.5f;
        district->roads = 4000;
        OsmPolygon outline;
        outline.id = 50000 + d;
        for (int v = 0; v < kOutlineVertices; ++v) {
            // Spreads the vertices evenly round a circle. The last one, v = 1999, stops one step
            // short of the start, so the first point is not repeated. With a radius of 450
            // neighbours lie about 1.4 apart.
            const double a = 2 * M_PI * v / kOutlineVertices;
            // Centres are 1000 apart and the radius is 450, so outlines never touch: district 0
            // ends at x = 823450 and district 1 begins at 823550. The sum is made in double and
            // narrowed once; a float near 5340000 moves in steps of 0.5, so neighbouring vertices
            // can end up with equal y.
            outline.x.push_back(static_cast<float>(823000 + 1000 * d + 450 * std::cos(a)));
            outline.y.push_back(static_cast<float>(5340000 + 450 * std::sin(a)));
        }
        // Created with one empty shape, so index 0 is valid in the loop below. The hole's farthest
        // point is about 199 across and 199 up, some 282 from the centre and thus inside the
        // outline.
        outline.holes = std::make_shared<std::vector<OsmShape>>(1);
        for (int v = 0; v < kHoleVertices; ++v) {
            (*outline.holes)[0].x.push_back(823000.25f + 1000 * d + v);
            (*outline.holes)[0].y.push_back(5340000.75f + v);
        }
        district->bounds = {outline};
        city->areas.push_back(district);
    }
    return city;
}

void BM_ReadDistrictsAnswer(benchmark::State& state) {
    // Written once by the same call that BM_WriteKeptCopy times, so this loop measures parsing and
    // the release of the parsed city, not the writing.
    const std::string answer = Serializer::ObjectToJsonFast(MakeCity(), false);
    for (auto _ : state) {
        auto city = DistrictsData::FromJson(answer);
        benchmark::DoNotOptimize(city);
    }
    state.counters["bytes"] = static_cast<double>(answer.size());
}
BENCHMARK(BM_ReadDistrictsAnswer)->Unit(benchmark::kMillisecond);

void BM_WriteKeptCopy(benchmark::State& state) {
    const auto city = MakeCity();
    // The text is a temporary, so each pass pays for building and freeing the whole string.
    for (auto _ : state) benchmark::DoNotOptimize(Serializer::ObjectToJsonFast(city, false));
}
BENCHMARK(BM_WriteKeptCopy)->Unit(benchmark::kMillisecond);

void BM_SaveInTheObjectGraph(benchmark::State& state) {
    const auto city = MakeCity();
    std::size_t bytes = 0;
    for (auto _ : state) {
        // Uses the object-graph format in place of the plain JSON above; its bytes counter can be
        // set against the one from BM_ReadDistrictsAnswer.
        const std::string text = Serializer::SaveObjectGraphToString(city);
        bytes = text.size();
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_SaveInTheObjectGraph)->Unit(benchmark::kMillisecond);

void BM_LoadFromTheObjectGraph(benchmark::State& state) {
    // The source city is a temporary that this function drops once the text exists, so each pass
    // rebuilds the districts from the text alone.
    const std::string text = Serializer::SaveObjectGraphToString(MakeCity());
    for (auto _ : state) benchmark::DoNotOptimize(Serializer::ParseObjectGraph<DistrictsData>(text));
}
BENCHMARK(BM_LoadFromTheObjectGraph)->Unit(benchmark::kMillisecond);

}  // namespace
