// Saves happen on the main thread at management start, duty start and when
// leaving a game, so they must stay short. This saves and loads a game state of
// 60 squads with 300 team members (each squad with its vehicle) and 40 finished
// duties of statistics (member events, per-vehicle purchase counts and incident
// counters), hired dispatchers, placed facilities and the weather forecast in
// the object-graph form.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/log/Log.h"
#include "foundation/Serializer.h"
#include "model/Dispatcher.h"
#include "model/FacilityInstance.h"
#include "model/IncidentStats.h"
#include "model/LevelData.h"
#include "model/ModelSettings.h"
#include "model/Squad.h"
#include "model/TeamMember.h"
#include "model/VehicleInstance.h"
#include "model/WeatherForecast.h"

namespace {

// Together these give 300 members, 320 member events and 960 incident counters. The size of the
// saved text follows from them, so changing one makes timings incomparable with earlier runs.
constexpr int kSquads = 60;
constexpr int kMembersPerSquad = 5;
constexpr int kDuties = 40;
constexpr int kVehicleTypes = 30;
constexpr int kMemberEventsPerDuty = 8;
constexpr int kIncidentCountersPerDuty = 24;
constexpr int kDispatchers = 6;
constexpr int kFacilities = 20;

// Fills the state in dependency order: squads with vehicles and members, then duties that refer to
// those members, then the parts that stand alone. The values come from loop indexes, so the save
// and load benchmarks work on equal content.
std::shared_ptr<LevelData> MakeGame() {
    ModelSettings::Source() = [] { return ModelSettings{}; };
    auto game = std::make_shared<LevelData>();
    for (int q = 0; q < kSquads; ++q) {
        auto squad = std::make_shared<Squad>();
        squad->Name = "Squad " + std::to_string(q);
        squad->vehicle = std::make_shared<VehicleInstance>();
        squad->vehicle->ofTypeId = "vehicle_type_" + std::to_string(q % kVehicleTypes);
        // Closes a loop: the squad points to its vehicle and the vehicle back to its squad.
        // Members below do the same, so the saver has to cope with cycles.
        squad->vehicle->assignedSquad = squad;
        game->vehicles.push_back(squad->vehicle);
        for (int m = 0; m < kMembersPerSquad; ++m) {
            auto member = std::make_shared<Policeman>();
            member->assignedSquad = squad;
            member->injuredOnDutyNumber = q;
            squad->members.push_back(member);
            game->members.push_back(member);
        }
        game->squads.push_back(squad);
    }
    for (int d = 0; d < kDuties; ++d) {
        auto s = std::make_shared<Statistics>();
        s->opinion = static_cast<float>(d) * 1.5f;
        s->spentMoney = d * 1000;
        s->maxReputationToGet = 100 + d;
        for (int v = 0; v < kVehicleTypes; ++v) s->boughtUnitsOfId["vehicle_type_" + std::to_string(v)] = v % 3;
        // The member index runs on over the duties and wraps at 300, so the 320 events touch the
        // first 20 members twice. An event refers to the member object already in the game list.
        for (int e = 0; e < kMemberEventsPerDuty; ++e)
            s->lastDutyMemberEvents.push_back(std::make_shared<TeamMemberEvent>(
                game->members[(d * kMemberEventsPerDuty + e) % game->members.size()],
                TeamMemberEvent::TeamMemberEventType::INJURED));
        // 24 counters cover 12 types twice, with i / 12 telling the rounds apart: i = 13 gives
        // type 1, round 1 and the name "incident_13".
        for (int i = 0; i < kIncidentCountersPerDuty; ++i) {
            auto counter = std::make_shared<IncidentStats>("incident_type_" + std::to_string(i % 12),
                                                           std::vector<std::string>{"road", "night"}, i / 12,
                                                           "incident_" + std::to_string(i));
            counter->occurrences = 3;
            counter->resolved = 2;
            // Writes through info and billed without creating them, so it relies on both being
            // there once the counter is constructed.
            counter->info->billed->value = i;
            s->incidentsStats.push_back(counter);
        }
        game->dutiesStatistics.push_back(s);
    }
    for (int d = 0; d < kDispatchers; ++d) {
        auto dispatcher = std::make_shared<Dispatcher>();
        // Two districts for each dispatcher, 0 to 5 and 10 to 15, with none given to two
        // dispatchers.
        dispatcher->DistrictsId = {d, d + 10};
        game->dispatchers.push_back(dispatcher);
    }
    // Facilities differ in position and share one id string: f = 3 stands at (3, 0, -6) with the
    // second vector (30, 20).
    for (int f = 0; f < kFacilities; ++f)
        game->FacilityInstances.push_back(std::make_shared<FacilityInstance>(
            FacilitiesObjectType::CCTV, engine::Vector3{1.0f * f, 0, -2.0f * f}, engine::Vector2{10.0f * f, 20.0f},
            "0f8fad5b-d9cb-469f-a165-70867728950e"));
    game->weatherData = std::make_shared<WeatherForecast>();
    // The six series are filled together, so they end with the same length and index i means the
    // same sample in each of them.
    for (std::size_t i = 0; i < WeatherForecast::kSamples; ++i) {
        game->weatherData->temperature.push_back(12.5f);
        game->weatherData->precipitation.push_back(0.5f);
        game->weatherData->windSpeed.push_back(4);
        game->weatherData->windDir.push_back(180);
        game->weatherData->clouds.push_back(50);
        game->weatherData->storm.push_back(false);
    }
    // Shares the object of the last duty, so that duty is reachable both from the list and from
    // here.
    game->activeStatistics = game->dutiesStatistics.back();
    for (int i = 0; i < 60; ++i) game->districtsNamesWithInitializedSquads.push_back("District " + std::to_string(i));
    return game;
}

// The game is built once outside the loop. An iteration turns the whole graph into a string in
// memory; no file is written, so disk speed plays no part in the result.
void BM_SaveGameState(benchmark::State& state) {
    engine::Log::SetChattyEnabled(false);
    auto game = MakeGame();
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string text = Serializer::SaveObjectGraphToString(game);
        // Keeps the length of the latest text for the counter shown beside the time.
        bytes = text.size();
        benchmark::DoNotOptimize(text);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_SaveGameState)->Unit(benchmark::kMillisecond);

// The text is made once, before timing starts, and its source game is released straight away. An
// iteration parses it into a new graph, and freeing that graph at the end of the loop body counts
// towards the time.
void BM_LoadGameState(benchmark::State& state) {
    const std::string text = Serializer::SaveObjectGraphToString(MakeGame());
    for (auto _ : state) {
        auto loaded = Serializer::ParseObjectGraph<LevelData>(text);
        benchmark::DoNotOptimize(loaded);
    }
}
BENCHMARK(BM_LoadGameState)->Unit(benchmark::kMillisecond);

}  // namespace
