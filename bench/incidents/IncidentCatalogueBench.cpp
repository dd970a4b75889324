// The packaged incident catalogue: reading every list with its type scripts
// (the city set-up's incident stage), and recalculating every type's
// popularity under one weather step's conditions (what a generator does per
// type and district at each weather-time step).
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <vector>

#include "engine/log/Log.h"
#include "incidents/catalogue/IncidentTypes.h"
#include "incidents/generation/IncidentPopularities.h"
#include "incidents/catalogue/ParsedIncidentTags.h"
#include "model/game/LevelData.h"
#include "model/game/LevelDataHelper.h"

namespace {

// Init only returns a routine; the work happens in Step. The empty loop drives it until Step
// returns false, so callers get a catalogue whose load has run to its end, with no engine frames
// in between.
std::unique_ptr<IncidentTypes> Load(const std::vector<IncidentTypes::TextAndName>& lists) {
    auto catalogue = std::make_unique<IncidentTypes>();
    engine::Routine load = catalogue->Init({}, nullptr, nullptr, lists);
    while (load.Step()) {
    }
    return catalogue;
}

void BM_LoadPackagedCatalogue(benchmark::State& state) {
    engine::Log::SetStdoutEnabled(false);
    // The list texts are gathered once, ahead of the timed loop. Each pass then times Init over
    // them, and also the destruction of the catalogue, which goes out of scope at the end of the
    // loop body.
    const auto lists = IncidentTypes::ReadLists(CONTROLROOM_DATA_DIR, "Incidents");
    std::size_t types = 0;
    for (auto _ : state) {
        auto catalogue = Load(lists);
        // Overwritten on each pass, so the counter reports one catalogue's size and not a sum over
        // the iterations.
        types = catalogue->incidentTypes.size();
        benchmark::DoNotOptimize(types);
    }
    state.counters["types"] = static_cast<double>(types);
    state.counters["files"] = static_cast<double>(lists.size());
}
BENCHMARK(BM_LoadPackagedCatalogue)->Unit(benchmark::kMillisecond);

void BM_RecalculateEveryTypeOnce(benchmark::State& state) {
    engine::Log::SetStdoutEnabled(false);
    auto game = std::make_shared<LevelData>();
    LevelDataHelper::levelDataProvider() = [game] { return game; };
    auto catalogue = Load(IncidentTypes::ReadLists(CONTROLROOM_DATA_DIR, "Incidents"));
    // The pairs are collected beforehand so that the timed loop does no lookups. The tag pointers
    // are raw and lead into the catalogue's types, so the catalogue must stay alive for as long as
    // the records are used.
    std::vector<std::pair<ParsedIncidentTags*, std::shared_ptr<IncidentPopularities>>> records;
    for (const auto& type : catalogue->GetIncidentTypes()) records.emplace_back(type->parsedTags.get(), type->GetPopularity());
    const std::map<IncidentTagType, float> conditions{
        {IncidentTagType::Night, 1}, {IncidentTagType::Cold, 0.5f}, {IncidentTagType::Rain, 0.7f}, {IncidentTagType::Wind, 0.2f}};
    // One iteration covers the whole catalogue: 200 µs with a types counter of 400 would mean 0.5
    // µs per type.
    for (auto _ : state)
        for (auto& [tags, record] : records) tags->RecalculatePopularity(conditions, *record);
    state.counters["types"] = static_cast<double>(records.size());
    LevelDataHelper::levelDataProvider() = nullptr;
}
BENCHMARK(BM_RecalculateEveryTypeOnce)->Unit(benchmark::kMicrosecond);

}  // namespace
