// GoToDuty: the duty switch that finishes duties one after another on the
// scene loader, through the screens a player would press.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/loading/SceneLoader.h"
#include "app/config/DevSection.h"
#include "app/config/DevConfig.h"
#include "devtools/CommandManager.h"
#include "devtools/DutySwitch.h"
#include "engine/core/testing/SeamSwap.h"
#include "engine/log/Log.h"
#include "mapdata/districts/DistrictBounds.h"
#include "mapdata/districts/DistrictsData.h"
#include "model/duty/GameManager.h"
#include "model/statistics/Statistics.h"
#include "model/duty/TimeController.h"
#include "DevtoolsFixture.h"

using engine::ConsoleStatus;
using engine::LogLevel;
using ::testing::ElementsAre;

namespace {

// Records what the switch presses; its duty start is the duty controller's.
class RecordingScreens : public IDutySwitchScreens {
public:
    void CloseSummary() override { steps.push_back("CloseSummary"); }
    bool DistrictViewActive() const override { return districtView; }
    // Clears the flag as the real press would leave the view, so DistrictViewActive answers false
    // from here on.
    void PressDistrictViewStart() override {
        steps.push_back("PressDistrictViewStart");
        districtView = false;
    }
    // Each question counts down, and the old value is compared: starting at 2 the answers are no,
    // no, yes. After that the count is negative and the button stays ready.
    bool LoadingStartButtonReady() const override { return framesUntilButton-- <= 0; }
    void PressLoadingStartButton() override { steps.push_back("PressLoadingStartButton"); }
    // The step is recorded even when dutyStarts is false, so a test can tell a duty that was asked
    // for from one that really began.
    void StartDuty() override {
        steps.push_back("StartDuty");
        if (dutyStarts) GameManager::instance()->StartDuty(false);
    }

    // In the order of the calls, which the tests compare exactly.
    std::vector<std::string> steps;
    bool districtView = false;
    bool dutyStarts = true;
    // Mutable because the const question above counts it down; 0 means ready at the first
    // question.
    mutable int framesUntilButton = 0;
};

// Every test begins inside running duty 4 of a game with one district, so a switch to duty N has N
// - 4 duties to finish.
class DutySwitchTest : public DevtoolsFixture {
protected:
    void SetUp() override {
        DevtoolsFixture::SetUp();
        TimeController::Reset();
        DevSection<DevConfig>().devCommands = true;
        // Points at a member of this fixture, so the recorder is in place before the command set
        // is created.
        DutySwitch::screens = &screens;
        SceneLoader::Create();
        CommandManager::Create();
        manager = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
        // The base's current-game slot reads this same pointer, so the manager and the commands
        // work on one game.
        game = std::make_shared<LevelData>();
        game->districtsData = std::make_shared<DistrictsData>();
        game->districtsData->areas.push_back(std::make_shared<DistrictBounds>());
        game->activeStatistics = std::make_shared<Statistics>();
        game->dutyNumber = 4;
        manager->SetLevelData(game);
        manager->StartInManagementDeployment(true);
        // Leaves the manager in duty mode; without a running duty the switch would have nothing to
        // finish in its first round.
        manager->StartDuty(false);
    }
    void TearDown() override {
        DevtoolsFixture::TearDown();
        TimeController::Reset();
    }
    SeamSwap<decltype(DutySwitch::screens)> keptScreens_{DutySwitch::screens};

    // Long enough for three duties with every wait of the switch.
    static void RunSwitch() { RunFrames(60 * 40); }
    bool InManagement() const { return manager->GetGameMode() == GameManager::GameMode::MANAGEMENT; }

    RecordingScreens screens;
    GameManager* manager = nullptr;
};

// Counts lines, not occurrences: a line holding the part twice counts once.
std::size_t CountContaining(const std::vector<std::string>& lines, const std::string& part) {
    return std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; });
}

// The switch's own lines of a level (the settlement of a game without
// content writes its own).
std::vector<std::string> SwitchLines(const engine::LogCapture& log, LogLevel level) {
    std::vector<std::string> lines = log.Messages(level);
    std::erase_if(lines, [](const std::string& l) {
        // rfind from position 0 matches only at the start of the line. The two other texts must
        // match whole, so the line about waiting for the button is dropped here and has to be
        // counted in the full log.
        return l.rfind("GoToDuty", 0) != 0 && l != "Invoked add panel" && l != "Start button action";
    });
    return lines;
}

std::vector<std::string> SwitchErrors(const engine::LogCapture& log) { return SwitchLines(log, LogLevel::Error); }

}  // namespace

TEST_F(DutySwitchTest, TheCurrentOrAnEarlierDutyWarnsAndChangesNothing) {
    // The current duty, the one before it and the smallest int. That last one is written as a
    // subtraction because 2147483648 does not fit an int, and the list needs one type.
    for (int target : {4, 3, -2147483647 - 1}) {
        SCOPED_TRACE(target);
        engine::LogCapture log;
        // The refusal is no console error: the status stays Ok and only the warning tells of it.
        EXPECT_EQ(console.Execute("GoToDuty " + std::to_string(target)).status, ConsoleStatus::Ok);
        RunSwitch();
        EXPECT_THAT(log.Messages(LogLevel::Warning), ElementsAre("You can't go back in time"));
        EXPECT_EQ(game->dutyNumber, 4);
        EXPECT_EQ(manager->GetGameMode(), GameManager::GameMode::DUTY);
        EXPECT_TRUE(screens.steps.empty());
    }
}

TEST_F(DutySwitchTest, TheNextDutyFinishesTheRunningOneAndStaysInManagement) {
    engine::LogCapture log;
    ASSERT_EQ(console.Execute("GoToDuty 5").status, ConsoleStatus::Ok);
    // One frame is enough for the duty to end and the number to go from 4 to 5; the screens follow
    // later.
    RunFrames(1);
    EXPECT_EQ(game->dutyNumber, 5);
    EXPECT_TRUE(InManagement());
    // The summary is closed only after the settlement's wait.
    RunFrames(60 * 4 - 10);
    EXPECT_TRUE(screens.steps.empty());
    // Running on past the close shows that no StartDuty follows once the target is reached.
    RunSwitch();
    EXPECT_THAT(screens.steps, ElementsAre("CloseSummary"));
    EXPECT_EQ(game->dutyNumber, 5);
    EXPECT_TRUE(InManagement());
    EXPECT_EQ(CountContaining(log.Messages(LogLevel::Info), "Earned reputation 1000"), 1u);
    EXPECT_EQ(game->dutiesStatistics.size(), 1u);
}

TEST_F(DutySwitchTest, ThreeAheadStartsTheTwoBetweenAtOnceAndStopsInManagement) {
    engine::LogCapture log;
    ASSERT_EQ(console.Execute("GoToDuty 7").status, ConsoleStatus::Ok);
    RunSwitch();
    // Duties 4, 5 and 6 are finished, giving three closes. Only 5 and 6 are started, since 7 is
    // the target and stays in management.
    EXPECT_THAT(screens.steps, ElementsAre("CloseSummary", "StartDuty", "CloseSummary", "StartDuty", "CloseSummary"));
    EXPECT_EQ(game->dutyNumber, 7);
    EXPECT_TRUE(InManagement());
    EXPECT_EQ(CountContaining(log.Messages(LogLevel::Info), "DUTY ENDED"), 3u);
    EXPECT_EQ(CountContaining(log.Messages(LogLevel::Info), "Earned reputation 1000"), 3u);
}

TEST_F(DutySwitchTest, ADutyThatDoesNotStartStopsTheSwitchWithAnErrorLine) {
    screens.dutyStarts = false;
    engine::LogCapture log;
    ASSERT_EQ(console.Execute("GoToDuty 7").status, ConsoleStatus::Ok);
    RunSwitch();
    // Duty 4 was running and ends normally, so the number reaches 5; duty 5 never began, and the
    // error names it.
    EXPECT_THAT(SwitchErrors(log), ElementsAre("GoToDuty stopped: duty 5 did not end"));
    // The second round cannot finish the duty that did not start, and ends the switch.
    EXPECT_THAT(screens.steps, ElementsAre("CloseSummary", "StartDuty", "CloseSummary", "StartDuty"));
    EXPECT_EQ(game->dutyNumber, 5);
    // A second full run adds no step to the four, so the switch has really ended and is not just
    // waiting.
    RunSwitch();
    EXPECT_EQ(screens.steps.size(), 4u);
}

TEST_F(DutySwitchTest, AfterAPromotionTheDistrictViewAndTheLoadingScreenArePressed) {
    screens.districtView = true;
    // Not ready for two questions, which gives the two waiting lines counted below.
    screens.framesUntilButton = 2;
    engine::LogCapture log;
    ASSERT_EQ(console.Execute("GoToDuty 6").status, ConsoleStatus::Ok);
    RunSwitch();
    // The view and loading presses come once, between the close of duty 4 and the start of duty 5.
    // The second close reaches duty 6, so nothing is pressed after it.
    EXPECT_THAT(screens.steps, ElementsAre("CloseSummary", "PressDistrictViewStart", "PressLoadingStartButton",
                                           "StartDuty", "CloseSummary"));
    // The presses are normal steps of the switch: information, never errors.
    EXPECT_THAT(SwitchErrors(log), ElementsAre());
    EXPECT_THAT(SwitchLines(log, LogLevel::Info), ElementsAre("Invoked add panel", "Start button action"));
    EXPECT_EQ(CountContaining(log.Messages(LogLevel::Info), "Waiting for button to show"), 2u);
    EXPECT_EQ(game->dutyNumber, 6);
    EXPECT_TRUE(InManagement());
}
