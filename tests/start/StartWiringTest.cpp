// What the start library's install fills: the achievement of a campaign's
// start, the developer's game-start commands and the command sets' commands
// on saved games.
#include "start/StartWiring.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "app/state/GameState.h"
#include "app/state/GameStateManager.h"
#include "app/state/GameStateServices.h"
#include "engine/console/testing/EmptiedSet.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/core/testing/SeamSwap.h"
#include "model/duty/DutyServices.h"
#include "model/statistics/AchievementsGranter.h"
#include "start/StartServices.h"

namespace {

// Each test installs the library afresh; the slots it fills get back what
// they held, so the library's other tests in the same process see no install.
class StartWiringTest : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        StartWiring::Install();
    }

private:
    SeamSwap<decltype(GameStateManager::hooks.makeStartStrategy)> makeStart_{GameStateManager::hooks.makeStartStrategy};
    SeamSwap<decltype(GameStateManager::hooks.setNewCampaign)> newCampaign_{GameStateManager::hooks.setNewCampaign};
    SeamSwap<decltype(GameStateManager::hooks.startOnNewCityArea)> newCityArea_{
        GameStateManager::hooks.startOnNewCityArea};
    SeamSwap<decltype(GameStateServices::game)> game_{GameStateServices::game};
    SeamSwap<decltype(GameStateServices::dutyController)> dutyController_{GameStateServices::dutyController};
    SeamSwap<decltype(StartServices::achievements)> achievements_{StartServices::achievements};
    SeamSwap<decltype(StartServices::duty)> duty_{StartServices::duty};
    SeamSwap<decltype(DutyServices::platform)> platform_{DutyServices::platform};
};

// Each set holds only the commands the install adds.
TEST_F(StartWiringTest, AddsTheSavedGameCommandsToBothSets) {
    engine::testing::EmptiedSet gameplaySet{ManagementState::GAMEPLAY_SCENE};
    engine::testing::EmptiedSet menuSet{MainMenuState::MAIN_MENU_SCENE};
    StartWiring::Install();
    using A = engine::SetAccess;
    const std::map<std::string, A> gameplay = {
        {"SaveGame", A::Always}, {"Save", A::Always}, {"SaveGameOnSlot", A::Developer}};
    const std::map<std::string, A> menu = {{"LoadGame", A::Always}, {"UnlockAllCareerStages", A::Always}};
    EXPECT_EQ(gameplaySet.Added(), gameplay);
    EXPECT_EQ(menuSet.Added(), menu);
}

TEST_F(StartWiringTest, CampaignStartAchievementReachesTheAchievementChecks) {
    struct Recording : IAchievementsService {
        bool Has(const std::string&) const override { return true; }
        void Unlock(const std::string& id) override { unlocked.push_back(id); }
        void IncrementBy(const std::string&, int32_t) override {}
        std::vector<std::string> unlocked;
    } service;
    {
        SeamSwap recording(AchievementsGranter::service, &service);
        StartServices::Achievements().GrantAchivIntern();
    }
    EXPECT_EQ(service.unlocked, std::vector<std::string>{"achiv_intern"});
}

}  // namespace
