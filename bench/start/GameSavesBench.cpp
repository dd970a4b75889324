// What a save costs on top of writing its game file: the summary, the global
// progress check (reading and comparing the stored progress) and the call
// chain, for a game of 60 squads with 300 team members and their vehicles;
// and what is left of it on the frame when the files are written off it.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "app/saves/SaveWriter.h"
#include "app/config/ConfigFileWriter.h"
#include "model/game/LevelData.h"
#include "start/GameSaves.h"
#include "engine/core/Paths.h"
#include "engine/log/Log.h"
#include "foundation/serialization/Serializer.h"
#include "mapdata/districts/DistrictsData.h"
#include "model/game/LevelDataHelper.h"
#include "model/game/ModelSettings.h"
#include "model/squads/Squad.h"
#include "model/people/TeamMember.h"
#include "model/squads/VehicleInstance.h"

namespace {

std::shared_ptr<LevelData> MakeGame() {
    ModelSettings::Source() = [] { return ModelSettings{}; };
    auto game = std::make_shared<LevelData>();
    game->activeStatistics = std::make_shared<Statistics>();
    for (int q = 0; q < 60; ++q) {
        auto squad = std::make_shared<Squad>();
        squad->Name = "Squad " + std::to_string(q);
        squad->vehicle = std::make_shared<VehicleInstance>();
        squad->vehicle->assignedSquad = squad;
        game->vehicles.push_back(squad->vehicle);
        for (int m = 0; m < 5; ++m) {
            auto member = std::make_shared<Policeman>();
            member->assignedSquad = squad;
            squad->members.push_back(member);
            game->members.push_back(member);
        }
        game->squads.push_back(squad);
    }
    return game;
}

class BenchFolder {
public:
    BenchFolder() {
        char pattern[] = "/tmp/saves_bench_XXXXXX";
        root = mkdtemp(pattern);
        engine::Paths::Configure(root + "/user", CONTROLROOM_DATA_DIR);
        engine::Log::SetStdoutEnabled(false);
        engine::Log::SetChattyEnabled(false);
        game = MakeGame();
        auto city = std::make_shared<DistrictsData>();
        auto district = std::make_shared<DistrictBounds>();
        district->id = 42;
        district->name = "Monte-Carlo";
        city->areas.push_back(district);
        game->districtsData = city;
        LevelDataHelper::levelDataProvider() = [this] { return game; };
        SaveFolder::Ensure();
    }
    ~BenchFolder() {
        LevelDataHelper::levelDataProvider() = [] { return std::shared_ptr<LevelData>(); };
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
    std::string root;
    std::shared_ptr<LevelData> game;
};

void BM_WriteGameFileOnly(benchmark::State& state) {
    BenchFolder folder;
    const std::string path = GameSaves::GetSaveDirectory() + "/Save_slot1.json";
    for (auto _ : state) {
        std::string text = Serializer::SaveObjectGraphToString(folder.game);
        WriteFileReplacing(path, text, 0644, nullptr);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_WriteGameFileOnly)->Unit(benchmark::kMillisecond);

void BM_SaveThroughGameSaves(benchmark::State& state) {
    BenchFolder folder;
    for (auto _ : state) benchmark::DoNotOptimize(GameSaves::Save("Save_slot1", false, ""));
}
BENCHMARK(BM_SaveThroughGameSaves)->Unit(benchmark::kMillisecond);

// What an autosave costs the frame that asks for it: serialising the game and
// its summary; the files are written by the save writer's worker (waited for
// outside the timing).
void BM_SaveInBackground(benchmark::State& state) {
    BenchFolder folder;
    for (auto _ : state) {
        benchmark::DoNotOptimize(GameSaves::SaveInBackground("Save_slot1", true, ""));
        state.PauseTiming();
        SaveWriter::Wait();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SaveInBackground)->Unit(benchmark::kMillisecond);

}  // namespace
