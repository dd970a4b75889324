// The scenario achievements against the packaged scenarios: the text after
// "achiv_" of each is the id of a scenario the list shows, and that scenario
// reads and starts a special event the game knows, on a map that can hold it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "app/config/DevSection.h"
#include "app/config/StoryModulesConfig.h"
#include "engine/core/Paths.h"
#include "engine/log/Log.h"
#include "foundation/assets/TmpTextResorces.h"
#include "model/story/ScenarioData.h"
#include "model/story/StoryModule.h"
#include "services/achievements/AchievementsConfig.h"
#include "story/events/ScenarioEvent.h"
#include "ui/menu/scenarios/ScenarioList.h"

namespace {

namespace fs = std::filesystem;

// The events that play on the sea: the city is built with its water area only
// for a water scenario, so anywhere else they would find no sea.
const std::set<std::string> kSeaEvents = {"event_water_sinkingship", "event_water_landing", "event_tsunami"};

class ScenarioAchievementsTest : public ::testing::Test {
protected:
    void SetUp() override {
        user = fs::temp_directory_path() / ("scenario_achievements_" + std::to_string(::getpid()));
        ASSERT_TRUE(engine::Paths::Configure(user.string(), CONTROLROOM_DATA_DIR));
        TmpTextResorces::Reset();
        PlayMenuPanelScenarios panel;
        panel.Init(nullptr);
        for (const auto& s : panel.GetScenarios()) scenarios[s->id] = s;
    }
    void TearDown() override {
        engine::Paths::Reset();
        TmpTextResorces::Reset();
        std::error_code ec;
        fs::remove_all(user, ec);
    }
    // The special events the scenario's modules start.
    static std::vector<std::string> Events(const ScenarioData& s) {
        std::vector<std::string> events;
        const std::optional<std::string> text = s.filesProvider->GetText(DevSection<StoryModulesConfig>().sc.StoryModulesPath);
        std::shared_ptr<StoryModuleListData> list = text ? StoryModuleListData::FromText(*text) : nullptr;
        if (!list || !list->storyModules) return events;
        for (const auto& m : *list->storyModules)
            if (m && m->eventSpecification)
                for (const auto& entry : *m->eventSpecification) events.push_back(entry->id);
        return events;
    }

    fs::path user;
    std::map<std::string, std::shared_ptr<ScenarioData>> scenarios;
};

TEST_F(ScenarioAchievementsTest, EveryScenarioAchievementNamesAListedScenarioThatStartsAKnownEvent) {
    const auto& factory = ScenarioEvent::Factory();
    int named = 0;
    for (const AchievementID& row : AchievementsConfig::allAchievements()) {
        if (row.Name().rfind("achiv_sc_", 0) != 0) continue;
        ++named;
        const std::string id = row.Name().substr(std::string("achiv_").size());
        SCOPED_TRACE(id);
        auto found = scenarios.find(id);
        ASSERT_NE(found, scenarios.end()) << "no packaged scenario unlocks " << row.Name();
        const ScenarioData& s = *found->second;
        ASSERT_TRUE(s.districtsData);
        const std::vector<std::string> events = Events(s);
        ASSERT_FALSE(events.empty()) << "the scenario starts no special event";
        for (const std::string& event : events) {
            auto known = factory.find(event);
            EXPECT_TRUE(known != factory.end() && known->second) << event;
            if (kSeaEvents.count(event)) {
                EXPECT_TRUE(s.IsWaterScenario()) << event << " needs the sea";
            }
        }
    }
    EXPECT_EQ(named, 18);
}

}  // namespace
