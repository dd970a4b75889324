// What a save costs on top of writing its game file: the summary, the global
// progress check (reading and comparing the stored progress) and the call
// chain, for the big game state of the model's save benchmark.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "../../model/BigGame.h"
#include "app/ConfigFileWriter.h"
#include "app/start/GameSaves.h"
#include "engine/core/Paths.h"
#include "engine/log/Log.h"
#include "foundation/Serializer.h"
#include "mapdata/DistrictsData.h"
#include "model/LevelDataHelper.h"

namespace {

// Times the same game written two ways: serialised and put in its file directly, and saved through
// GameSaves::Save, so the difference is what the save adds. Each benchmark first makes a
// BenchFolder, which points the process-wide paths at a scratch folder and installs its own game
// as the level data. Its destructor takes the provider out again and deletes the folder.
class BenchFolder {
public:
    BenchFolder() {
        char pattern[] = "/tmp/saves_bench_XXXXXX";
        // mkdtemp writes the chosen name over the six X characters, so the pattern has to be a
        // writable array and not a pointer to a literal.
        root = mkdtemp(pattern);
        engine::Paths::Configure(root + "/user", CONTROLROOM_DATA_DIR);
        engine::Log::SetStdoutEnabled(false);
        engine::Log::SetChattyEnabled(false);
        game = bench_game::MakeGame();
        auto city = std::make_shared<DistrictsData>();
        auto district = std::make_shared<DistrictBounds>();
        district->id = 42;
        district->name = "Monte-Carlo";
        city->areas.push_back(district);
        game->districtsData = city;
        // The lambda holds this, so the provider is good only while this folder lives at the same
        // address.
        LevelDataHelper::levelDataProvider() = [this] { return game; };
        SaveFolder::Ensure();
    }
    ~BenchFolder() {
        LevelDataHelper::levelDataProvider() = [] { return std::shared_ptr<LevelData>(); };
        // With an error code remove_all reports a failed deletion instead of throwing out of the
        // destructor.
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
        // Serialising is inside the timed loop.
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

}  // namespace
