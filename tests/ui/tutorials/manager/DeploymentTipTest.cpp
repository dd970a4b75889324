// The deployment tip over the real management screen: the first start press
// outside a scenario shows it and is refused, the tip slides the panels away,
// and once it is recorded the next press starts the duty.
#include <gtest/gtest.h>

#include "tests/ui/management/ManagementFixture.h"
#include "tests/ui/tutorials/TutorialFixture.h"
#include "ui/tutorials/lessons/ManagementTutorials.h"
#include "ui/tutorials/manager/TutorialManager.h"
#include "units/tasks/TaskExecuter.h"

namespace {

class DeploymentTip : public ManagementFixture {
protected:
    void SetUp() override {
        ManagementFixture::SetUp();
        PrepareTutorialScene();
        manager = TutorialManager::Create(MakeManagementTutorials());
        Frames(1);
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine::Engine::Frame();
            engine::UiSystem::Main().Update(kStep);
        }
    }
    TutorialManager* manager = nullptr;
};

TEST_F(DeploymentTip, TheFirstStartShowsTheTipAndTheNextStartsTheDuty) {
    AddSquad(true, "1");
    controller->StartDuty();
    Frames(2);
    EXPECT_EQ(manager->runningTutorial, "tutorial_v2_deploy_tip");
    EXPECT_FALSE(InDutyState()) << "the start that showed the tip is refused";
    EXPECT_TRUE(controller->ArePanelsHidden()) << "the tip slides the panels away";
    const auto& played = Config::instance().playerConfig.tutorialsToSkip;
    EXPECT_NE(std::find(played.begin(), played.end(), "tutorial_v2_deploy_tip"), played.end());

    Frames(61);
    manager->confirmButton->Press();
    Frames(20);
    EXPECT_FALSE(manager->exec->HasAnyTask());

    controller->StartDuty();
    EXPECT_TRUE(InDutyState()) << "a recorded tip lets the start through";
}

// In a scenario the tip never comes in the way.
TEST_F(DeploymentTip, AScenarioStartsAtOnce) {
    game->isScenario = true;
    AddSquad(true, "1");
    controller->StartDuty();
    controller->StartDuty();
    EXPECT_TRUE(InDutyState());
    EXPECT_TRUE(manager->runningTutorial.empty());
}

}  // namespace
