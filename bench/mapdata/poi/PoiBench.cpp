// The nearest street address over the packaged city (Monaco, every building
// and road of its 16 tiles in one provider: the largest provider a district
// can have). Every incident, call and location asks for one.
#include <benchmark/benchmark.h>

#include <exception>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "mapdata/poi/AreaPOI.h"
#include "../../../tests/mapdata/PackagedCity.h"

namespace {

struct City {
    std::shared_ptr<CityData> data = LoadPackagedMonaco();
    AreaPOI poi{data, 4};
    std::vector<engine::Vector3> queries;
    City() {
        engine::Log::SetStdoutEnabled(false);
        poi.Init(1);
        for (const auto& r : data->highways) poi.AddPoi(r, PoiType::ROAD, false);
        poi.GenerateBeterPoi();
        // Query points at random buildings, moved a little.
        std::mt19937 rng(7);
        const PoiObjects& buildings = *poi.GetPoisOfType(PoiType::BUILDING);
        std::uniform_int_distribution<std::size_t> pick(0, buildings.size() - 1);
        std::uniform_real_distribution<float> jitter(-0.05f, 0.05f);
        for (int i = 0; i < 1024; ++i) {
            auto p = buildings[pick(rng)]->GetPoint();
            queries.push_back({p.x + jitter(rng), 0, p.z + jitter(rng)});
        }
    }
};
// Null, and the benchmark skipped with the reason, when a packaged tile is
// missing or unreadable.
City* Monaco(benchmark::State& state) {
    static std::string error;
    static const std::unique_ptr<City> city = []() -> std::unique_ptr<City> {
        try {
            return std::make_unique<City>();
        } catch (const std::exception& e) {
            error = e.what();
            return nullptr;
        }
    }();
    if (!city) state.SkipWithError(error.c_str());
    return city.get();
}

void BM_NearestAddressFast(benchmark::State& state) {
    City* found = Monaco(state);
    if (!found) return;
    City& city = *found;
    std::size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(city.poi.GetNearestAddress1Fast(city.queries[i++ & 1023]));
    state.counters["buildings"] = static_cast<double>(city.poi.GetPoisOfType(PoiType::BUILDING)->size());
    state.counters["roads"] = static_cast<double>(city.poi.GetPoisOfType(PoiType::ROAD)->size());
    // Queries neither index answers: they go the linear way (the slow tail).
    int linear = 0;
    for (const auto& q : city.queries)
        linear += city.poi.GetNearestAddress1Part1(q, PoiType::BUILDING).empty() &&
                  city.poi.GetNearestAddress1Part1(q, PoiType::ROAD).empty();
    state.counters["linear_of_1024"] = linear;
}
BENCHMARK(BM_NearestAddressFast)->Unit(benchmark::kMicrosecond);

void BM_NearestAddressLinear(benchmark::State& state) {
    City* found = Monaco(state);
    if (!found) return;
    City& city = *found;
    std::size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(city.poi.GetNearestAddress1(city.queries[i++ & 1023]));
}
BENCHMARK(BM_NearestAddressLinear)->Unit(benchmark::kMicrosecond);

void BM_NearestRoadPositionFast(benchmark::State& state) {
    City* found = Monaco(state);
    if (!found) return;
    City& city = *found;
    std::size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(city.poi.GetNearestPositionFast(PoiType::ROAD, city.queries[i++ & 1023]));
}
BENCHMARK(BM_NearestRoadPositionFast)->Unit(benchmark::kMicrosecond);

}  // namespace
