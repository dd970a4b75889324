// The packaged free-game modules: the list reads cleanly, holds every module
// the configuration names, plays in any city, and every script runs on a game
// without an error line; every module has its description text.
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <unistd.h>

#include "app/config/DevConfig.h"
#include "city/area/CityArea.h"
#include "city/area/District.h"
#include "engine/core/Paths.h"
#include "engine/reflect/Reflect.h"
#include "foundation/TmpTextResorces.h"
#include "mapdata/districts/DistrictBounds.h"
#include "model/game/ProgressData.h"
#include "model/story/ScenarioConversations.h"
#include "tests/story/modules/StoryModuleFixture.h"

namespace {

using engine::LogLevel;

// Reads the packaged list anew for each test, on top of the game the base fixture makes. The list
// may come back null, so every test checks it before use.
class FreeGameModulesTest : public StoryModuleTest {
protected:
    void SetUp() override {
        StoryModuleTest::SetUp();
        // The process id keeps test processes that run side by side from deleting each other's
        // folder in TearDown.
        userDir = std::filesystem::temp_directory_path() / ("free_game_modules_" + std::to_string(::getpid()));
        ASSERT_TRUE(engine::Paths::Configure(userDir.string(), CONTROLROOM_DATA_DIR));
        TmpTextResorces::Reset();
        // Cleared just before the list is read, so the first test can count the lines that reading
        // it left. The paths must be configured by then, as the list is looked up through them.
        log.Clear();
        list = StoryModuleListData::FromStreamingAssets("Story_Module/storyModules_freegame.xml");
    }
    void TearDown() override {
        engine::Paths::Reset();
        TmpTextResorces::Reset();
        std::filesystem::remove_all(userDir);
        StoryModuleTest::TearDown();
    }
    std::filesystem::path userDir;
    std::shared_ptr<StoryModuleListData> list;
};

TEST_F(FreeGameModulesTest, TheListReadsCleanlyAndHoldsTheConfiguredModules) {
    ASSERT_TRUE(list && list->storyModules);
    EXPECT_EQ(log.Count(LogLevel::Error) + log.Count(LogLevel::Warning), 0u);
    std::set<std::string> ids;
    for (const auto& m : *list->storyModules) {
        ASSERT_TRUE(m);
        ids.insert(m->id);
        ASSERT_TRUE(m->freegameSpecification) << m->id;
        EXPECT_EQ(m->freegameSpecification->tier, FreegameTier::CONTROL) << m->id << ": the director leaves it alone";
        EXPECT_FALSE(m->objectives) << m->id << ": it never ends";
        EXPECT_FALSE(m->eventSpecification) << m->id << ": no scenario event";
    }
    // The defaults as the configuration is made, through the class registry.
    const engine::TypeInfo* type = engine::FindType("DevConfig");
    ASSERT_TRUE(type && type->create);
    // The registry makes the object without its type, so the cast below is right only for the name
    // looked up here. The reference defaults stays good as long as made holds the object.
    std::shared_ptr<void> made = type->create();
    const DevConfig& defaults = *static_cast<const DevConfig*>(made.get());
    std::vector<std::string> named = {defaults.storyModulesConfig.freegame.StartModuleName};
    for (const CareerStage& stage : defaults.careerConfig.milestones) named.push_back(stage.extraStoryModule);
    // The start module and one extra module for each of the four career stages. A stage more or
    // less in the configuration changes this number.
    ASSERT_EQ(named.size(), 5u);
    for (const std::string& id : named) EXPECT_TRUE(ids.count(id)) << id << " is not in the free-game list";
}

// Every district of every city has roads; a call that needs nothing else
// is accepted in both packaged cities, and a refused call would keep its
// module from starting.
TEST_F(FreeGameModulesTest, EveryEntryIsAcceptedInACityOfRoadsOnly) {
    ASSERT_TRUE(list && list->storyModules);
    auto cityObject = engine::GameObject::Create("roads city");
    auto* city = cityObject->AddComponent<CityArea>();
    auto districtObject = engine::GameObject::Create("roads district");
    auto* district = districtObject->AddComponent<District>();
    district->DistrictBounds = std::make_shared<DistrictBounds>();
    // Roads and nothing else: a call that needs another kind of place, a building for instance,
    // would be refused here, which is what the test is to find out.
    district->existingPois = {PoiType::ROAD};
    city->Districts = {engine::Handle<District>(district)};
    ScenarioConversations scheduler(QuorvaneExpressions::EMPTY_FUNC_LIB());
    // The scheduler judges a call by the city it is given, so this has to come before the first
    // CanSpawnCall.
    scheduler.CityArea = city->SharedHandle();
    int calls = 0;
    for (const auto& m : *list->storyModules) {
        EXPECT_FALSE(m->incidentSpecification) << m->id;
        if (!m->callSpecification) continue;
        for (const auto& call : *m->callSpecification) {
            ++calls;
            EXPECT_TRUE(scheduler.CanSpawnCall(call->id)) << m->id << " calls " << call->id;
        }
    }
    // Also guards the loop above, which would pass without checking anything if no module had a
    // call.
    EXPECT_EQ(calls, 1) << "the loop's call of the first duty";
}

TEST_F(FreeGameModulesTest, EveryScriptRunsWithoutAnErrorLineAndEveryModuleHasItsText) {
    ASSERT_TRUE(list && list->storyModules);
    // The scripts write their unlocks here, so it must exist before the first one runs; the last
    // check reads the sum of what all modules did.
    game->progressData = std::make_shared<ProgressData>();
    std::ifstream file(std::string(CONTROLROOM_DATA_DIR) + "/Languages/en-US.json");
    const nlohmann::json texts = nlohmann::json::parse(file);
    for (const auto& m : *list->storyModules) {
        game->storyModulesList.push_back(m);
        StoryModuleRuntime* runtime = StoryModuleRuntime::Of(*m);
        ASSERT_TRUE(runtime);
        // The success and fail scripts both run, one after the other, though a game would take
        // only one of them. Empty ones are skipped below.
        std::vector<std::string> scripts = {m->actionOnStart, m->actionOnSuccess, m->actionOnFail};
        if (m->execSpecification)
            for (const auto& exec : *m->execSpecification) scripts.push_back(exec->expr);
        for (const std::string& script : scripts) {
            if (script.empty()) continue;
            SCOPED_TRACE(m->id + ": " + script);
            // Cleared for each script, so an error line is counted against the script named in the
            // trace and not against a later one.
            log.Clear();
            EXPECT_EQ(runtime->ExecuteActions(script), ExprValue(true));
            EXPECT_EQ(log.Count(LogLevel::Error), 0u);
        }
        const std::string key = "text.descriptions." + m->id;
        // contains has to come first: texts is const, and reading a missing key of a const json
        // object with [] is undefined.
        EXPECT_TRUE(texts.contains(key) && texts[key].is_string() && !texts[key].get<std::string>().empty()) << key;
    }
    EXPECT_TRUE(game->progressData->defuseRobotUnlock) << "every feature is unlocked by some module";
}

}  // namespace
