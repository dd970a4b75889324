/*
 * Runs a minimal start strategy through InitializeManagement and checks what surrounds it: errors,
 * the return to the main menu and the wait for the city. The strategy either throws or makes an
 * empty game current and asks for its city. The results are read from the fixture's log and
 * journal and from the GameStateManager's current state. Tests that create a manager must run
 * frames, since the later steps then happen between frames and not inside the call.
 */
#include "start/StartCommon.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "app/state/GameStateManager.h"
#include "StartFixture.h"

namespace {

// A strategy that only loads a city, or fails.
class CityOnlyStart : public StartStrategyBase {
public:
    explicit CityOnlyStart(bool fail = false) : fail_(fail) {}

protected:
    const char* StrategyName() const override { return "CityOnlyStart"; }
    void Initialize() override {
        if (fail_) throw std::runtime_error("broken data");
        MakeCurrent(std::make_shared<LevelData>());
        StartCityLoading(nullptr, false, nullptr);
    }

private:
    bool fail_;
};

class StartFrameTest : public StartFixture {};

TEST_F(StartFrameTest, AFailingStartIsLoggedAndDoesNotLeaveTheFrame) {
    CityOnlyStart start(true);
    EXPECT_NO_THROW(start.InitializeManagement());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "CityOnlyStart could not start the game"));
}

TEST_F(StartFrameTest, AFailedStartReturnsToTheMainMenuOnTheNextFrame) {
    // An empty scene under the menu's name gives the return something to load.
    engine::SceneManager::RegisterScene(MainMenuState::MAIN_MENU_SCENE, [](engine::Scene&) {});
    GameStateManager* manager = GameStateManager::Create(StartOption::DontStart);
    RunFrames(1);
    CityOnlyStart start(true);
    start.InitializeManagement();
    // The failure only asks for the menu; the state changes once frames run.
    EXPECT_EQ(manager->CurrentState(), nullptr);
    RunFrames(2);
    ASSERT_NE(manager->CurrentState(), nullptr);
    EXPECT_STREQ(manager->CurrentState()->Name(), "MainMenuState");
}

TEST_F(StartFrameTest, WithoutAMapRootTheCityCountsAsLoadedSoTheManagementPhaseBegins) {
    StartServices::mapRoot = nullptr;
    {
        CityOnlyStart start;
        start.InitializeManagement();
        EXPECT_TRUE(Journaled("StartInManagementDeployment(true)")) << "nothing steps routines: at once";
    }
    // The first half already journaled the entry whose absence is checked next.
    journal.clear();
    GameStateManager::Create(StartOption::DontStart);
    RunFrames(1);
    CityOnlyStart start;
    start.InitializeManagement();
    EXPECT_FALSE(Journaled("StartInManagementDeployment(true)")) << "one frame later, like a real map";
    RunFrames(2);
    EXPECT_TRUE(Journaled("StartInManagementDeployment(true)"));
}

TEST_F(StartFrameTest, AStrategyThatIsGoneNoLongerHearsTheMapRoot) {
    {
        // The scope destroys the strategy before the map reports its load, so a subscription left
        // behind would call into a dead object.
        CityOnlyStart start;
        start.InitializeManagement();
    }
    map.Finish();
    EXPECT_FALSE(Journaled("StartInManagementDeployment(true)"));
}

}  // namespace
