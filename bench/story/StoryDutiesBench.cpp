// Ten free-game duties with no map at speed FIVE (x300), one fixed 1/60 s
// frame at a time: once with the packaged free-game modules, their start
// modules and the director behind the duty controller (calls and incidents
// on recording fakes), once with no story at all. The difference per duty
// frame is the story code's cost; the aim is under 0.1 ms.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>

#include "app/config/DevSection.h"
#include "app/config/StoryModulesConfig.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Paths.h"
#include "engine/core/Time.h"
#include "engine/core/testing/SeamSwap.h"
#include "engine/log/Log.h"
#include "foundation/updates/RoutineRunner.h"
#include "mapdata/districts/DistrictBounds.h"
#include "mapdata/districts/DistrictsData.h"
#include "model/duty/DutyServices.h"
#include "model/duty/GameManager.h"
#include "model/duty/TimeController.h"
#include "model/game/LevelData.h"
#include "model/game/LevelDataHelper.h"
#include "model/statistics/Statistics.h"
#include "model/story/StoryModule.h"
#include "story/events/ScenarioEvent.h"
#include "story/modules/StoryModuleHooks.h"
#include "story/modules/StoryModuleRuntime.h"
#include "story/services/ScenarioServices.h"

namespace {

// Plays the same ten duties with and without the story code and reports the difference in time per
// frame. TenDuties builds a new game for each run, plays it through and returns its totals as a
// Run; the benchmark calls it twice per iteration and adds the totals up. The services, the level
// data provider and the engine are process-wide, so a run resets them before it starts and unhooks
// its local objects before it returns.
constexpr int kDuties = 10;

class RecordingCalls : public IStoryCalls {
public:
    bool CanSpawnCall(const std::string&) override { return true; }
    // Runs onStart within the call itself, so a caller waiting for that callback goes on without
    // any real call being played.
    engine::Routine TryStartCall(std::string, bool, PlannedAnswers, std::string, std::function<void()> onStart) override {
        ++started;
        if (onStart) onStart();
        co_return;
    }
    engine::Routine StartCall(std::string, bool, bool, bool, PlannedAnswers, std::string) override {
        ++started;
        co_return;
    }
    int started = 0;
};

class RecordingIncidents : public IStoryIncidents {
public:
    bool CanSpawnIncident(const std::string&) override { return true; }
};

// Totals over all duties of one run; seconds covers the frame loops only, not the setup between
// them.
struct Run {
    double seconds = 0;
    long frames = 0;
    int calls = 0;
    int directorStarts = 0;
};

Run TenDuties(bool withStory) {
    engine::Engine::Reset();
    engine::Time::SetFixedStep(1.0f / 60.0f);
    TimeController::Reset();
    StoryModuleRuntime::ForgetAll();
    ScenarioEvent::InitializedScenarioEvents().clear();
    engine::GameObject::Create("RoutineRunner")->AddComponent<RoutineRunner>();
    // Both are static because DutyServices::story still points at one of them after the function
    // returns. The fakes below are locals, so their pointers are nulled at the end instead.
    static StoryDutyStory story;
    static IDutyStory none;
    RecordingCalls calls;
    RecordingIncidents incidents;
    ScenarioServices::calls = &calls;
    ScenarioServices::incidents = &incidents;
    DutyServices::story = withStory ? static_cast<IDutyStory*>(&story) : &none;
    StoryModuleStoryServices storyServices;
    // Declared after storyServices, so it is destroyed before the object it points to.
    SeamSwap installedStory(StorySeams::services, &storyServices);

    auto* manager = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    if (withStory) story.DutyControllerCreated(*manager);
    auto game = std::make_shared<LevelData>();
    game->districtsData = std::make_shared<DistrictsData>();
    game->districtsData->areas.push_back(std::make_shared<DistrictBounds>());
    game->activeStatistics = std::make_shared<Statistics>();
    game->GetCallGenerator();
    manager->SetLevelData(game);
    // The lambda holds its own shared_ptr, which keeps the game alive until the provider is
    // replaced.
    LevelDataHelper::levelDataProvider() = [game] { return game; };
    if (withStory) {
        const StoryModulesConfig& modules = DevSection<StoryModulesConfig>();
        auto list = StoryModuleListData::FromStreamingAssets(modules.freegame.StoryModulesPath);
        if (list && list->storyModules) game->storyModulesList = *list->storyModules;
        // Activation is given only an id, so the provider and the module list are set up before
        // it.
        LevelDataHelper::ActivateStoryModule("sm_junior_unlocking");
        LevelDataHelper::ActivateStoryModule(modules.freegame.StartModuleName);
    }

    Run run;
    // Capture begins after the start modules are activated, so the count below leaves out what
    // setup logged.
    engine::LogCapture log;
    // Manager and game are reused, so each duty starts from the state the last one left.
    for (int duty = 0; duty < kDuties; ++duty) {
        manager->StartInManagementDeployment(true);
        manager->StartDuty(false);
        // At x300 a 1/60 s frame moves the game on by 300 / 60 = 5 seconds.
        TimeController::SetTimeSpeed5();
        const auto start = std::chrono::steady_clock::now();
        while (manager->GetGameMode() == GameManager::GameMode::DUTY) {
            engine::Engine::Frame();
            ++run.frames;
        }
        run.seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    run.calls = calls.started;
    // Director starts are found by the wording of the log line; if that message changes, the
    // counter drops to zero with no error.
    for (const auto& record : log.Records())
        if (record.message.find("activated on duty number") != std::string::npos) ++run.directorStarts;
    // Handlers are removed while the game and its modules still exist, and before the provider
    // stops returning them.
    for (const auto& m : game->storyModulesList) StoryModuleRuntime::UnsetHandlers(*m);
    ScenarioServices::calls = nullptr;
    ScenarioServices::incidents = nullptr;
    // The provider stays callable but now yields null, and the old lambda's hold on the game is
    // released.
    LevelDataHelper::levelDataProvider() = [] { return std::shared_ptr<LevelData>(); };
    engine::Engine::Reset();
    StoryModuleRuntime::ForgetAll();
    return run;
}

void BM_TenFreeGameDutiesStoryCostPerFrame(benchmark::State& state) {
    engine::Log::SetStdoutEnabled(false);
    engine::Paths::Configure((std::filesystem::temp_directory_path() / "story_bench").string(), CONTROLROOM_DATA_DIR);
    double storyMs = 0, frames = 0, bareMs = 0, bareFrames = 0, calls = 0, starts = 0;
    for (auto _ : state) {
        const Run with = TenDuties(true);
        const Run without = TenDuties(false);
        storyMs += with.seconds * 1000;
        frames += static_cast<double>(with.frames);
        bareMs += without.seconds * 1000;
        bareFrames += static_cast<double>(without.frames);
        calls += with.calls;
        starts += with.directorStarts;
    }
    // Divides total time by total frames, so longer runs weigh more. For example, 120 ms over
    // 40000 frames is 0.003 ms and 80 ms over 40000 is 0.002 ms, leaving 0.001 ms for the story.
    const double perFrameWith = storyMs / frames, perFrameWithout = bareMs / bareFrames;
    state.counters["frame_ms_with_story"] = perFrameWith;
    state.counters["frame_ms_without"] = perFrameWithout;
    state.counters["story_ms_per_frame"] = perFrameWith - perFrameWithout;
    state.counters["frames_per_run"] = frames / static_cast<double>(state.iterations());
    state.counters["story_calls_per_run"] = calls / static_cast<double>(state.iterations());
    state.counters["director_starts_per_run"] = starts / static_cast<double>(state.iterations());
}
// The count is fixed at three iterations, which is 3 x 2 x 10 = 60 duties. The benchmark's own
// time also includes building the games, so the story's cost is to be read from the counters.
BENCHMARK(BM_TenFreeGameDutiesStoryCostPerFrame)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
