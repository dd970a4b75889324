// The saved-games panel opened over a folder of 100 saves with their
// summaries: the folder listed, the summaries read and sorted, the rows built
// and filled. Aim: under 50 ms.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "app/config/Config.h"
#include "engine/core/Paths.h"
#include "engine/log/Log.h"
#include "engine/ui/Canvas.h"
#include "foundation/serialization/Serializer.h"
#include "start/GameSaves.h"
#include "ui/menu/escape/SavedGames.h"

namespace {

void ListHundredSaves(benchmark::State& state) {
    engine::Log::SetStdoutEnabled(false);
    const auto user = std::filesystem::temp_directory_path() / "cr-bench-saves";
    // Files left by an earlier run would be listed too and upset the count of 100 checked at the
    // end.
    std::filesystem::remove_all(user);
    Config::Environment().userDataFolder = [user] { return user.string(); };
    if (!engine::Paths::Configure(user.string(), CONTROLROOM_DATA_DIR)) {
        state.SkipWithError("no user folder");
        // SkipWithError only marks the run as failed and does not leave the function, hence the
        // return.
        return;
    }
    Config::instance();
    const std::string folder = GameSaves::GetSaveDirectory();
    std::filesystem::create_directories(folder);
    for (int i = 0; i < 100; ++i) {
        const std::string name = "Save_slot" + std::to_string(i + 1);
        // The save itself is an empty JSON object; what the rows show is in the .info.json summary
        // written beside it under the same name.
        std::ofstream(folder + "/" + name + ".json") << "{}";
        SavesData::SaveData s;
        s.fileName = name;
        // Each stamp is 10000000 above the one before, so no two saves tie when sorted by date.
        s.dateTimestamp = 638000000000000000LL + i * 10000000LL;
        s.saveVersion = GameSaves::SAVE_VERSION;
        s.cityName = "Monaco";
        s.saveName = "Save " + std::to_string(i);
        s.country = "Monaco";
        s.region = "Monaco";
        s.isoCode = i % 2 ? "MC" : "LI";
        s.isCampane = i % 3 == 0;
        s.dutyNumber = i;
        std::ofstream(folder + "/" + name + ".info.json") << Serializer::ObjectToJsonFast(s, false);
    }
    auto canvas = std::make_shared<engine::Canvas>();
    PlayMenuPanelLoadGame panel;
    panel.Build(*canvas);
    for (auto _ : state) {
        // The same panel is loaded again in each iteration, so a load has to replace the rows of
        // the last one: rows that piled up would reach 2000 after 20 iterations and fail the check
        // below.
        panel.LoadFiles();
        benchmark::DoNotOptimize(panel.rows.size());
    }
    if (panel.rows.size() != 100) state.SkipWithError("not every save listed");
    std::filesystem::remove_all(user);
}
BENCHMARK(ListHundredSaves)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
