// The new-call and new-incident bar built as the duty interface builds it,
// over scene markers made as the spawner makes them: the ringing call's
// button and alert fill, the pick-up into the incident panel, the counter of
// scenes not looked at yet with its backing and icon, boss mode and the
// view-only button.
#include <gtest/gtest.h>

#include <memory>

#include "app/state/LEManager.h"
#include "app/config/Config.h"
#include "engine/core/Engine.h"
#include "engine/core/testing/EngineFixture.h"
#include "calls/window/CallWindow.h"
#include "engine/core/testing/SeamSwap.h"
#include "model/duty/DutyServices.h"
#include "model/duty/GameManager.h"
#include "model/duty/TimeController.h"
#include "model/game/LevelData.h"
#include "model/game/LevelDataHelper.h"
#include "model/game/ProgressData.h"
#include "tests/ui/duty/IncidentFakes.h"
#include "ui/duty/incidentpanels/IncidentPanelsScreens.h"
#include "ui/duty/incidentpanels/IncidentInfo.h"
#include "ui/duty/incidentpanels/NewIncidentsButtonsPanel.h"
#include "ui/duty/root/InGameUI.h"
#include "ui/duty/root/InGameUIBuilder.h"
#include "ui/toolkit/looks/UiTemplateDatabase.h"

namespace {

using namespace incidentfakes;
using S = TimeController::TimeSpeeds;

class RecordingViewOnly : public IDutyManagementScreens {
public:
    void ChangeViewOnly(bool viewOnly) override { asked.push_back(viewOnly); }
    std::vector<bool> asked;
};

class NewIncidentsBar : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        SceneScreens::screens = &sceneScreens;
        manager = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
        manager->SetGameMode(GameManager::GameMode::DUTY);
        // A duty just begun: the clock of the last test's duty would end this
        // one at its first frame once that duty had run past its length.
        TimeController::SetTimeSinceDutyStart(0);
        game = std::make_shared<LevelData>();
        LevelDataHelper::levelDataProvider() = [this] { return game; };
        DutyServices::managementScreens = &viewOnly;
        ui = InGameUIBuilder::Build();
        engine::Engine::Frame();
        bar = ui->newIncidentsButtonsPanel.get();
    }
    void TearDown() override {
        LevelDataHelper::levelDataProvider() = [] { return std::shared_ptr<LevelData>(); };
        IncidentsOnMap::Clear();
        EngineFixture::TearDown();
        TimeController::SetTimeSinceDutyStart(0);
        UiTemplateDatabase::Main().Clear();
    }
    SeamSwap<decltype(SceneScreens::screens)> keptScreens_{SceneScreens::screens};
    SeamSwap<decltype(DutyServices::managementScreens)> keptManagementScreens_{DutyServices::managementScreens};
    DutySceneScreens sceneScreens;
    GameManager* manager = nullptr;
    std::shared_ptr<LevelData> game;
    RecordingViewOnly viewOnly;
    InGameUI* ui = nullptr;
    NewIncidentsButtonsPanel* bar = nullptr;
};

TEST_F(NewIncidentsBar, ARingingCallShowsTheButtonAndTheAlertFillLagsBehindOneMinusProgress) {
    EXPECT_FALSE(bar->NewCallShown());
    bar->ShowNewConversationButton(0);
    EXPECT_TRUE(bar->NewCallShown());
    EXPECT_TRUE(bar->IsConversationButtonActive());
    EXPECT_TRUE(bar->callAlertBar->activeSelf());

    struct Case {
        float progress, fill, frameTime, expected;
    };
    // (1 - p) + (f - (1 - p)) * t, t clamped to 0..1.
    const Case cases[] = {{0.25f, 1.0f, 0.5f, 0.875f},
                          {0.5f, 0.5f, 0.1f, 0.5f},
                          {0.9f, 0.3f, 0.25f, 0.15f},
                          {0.4f, 1.0f, 3.0f, 1.0f},
                          {0.4f, 1.0f, -1.0f, 0.6f}};
    for (const Case& c : cases) {
        bar->callAlertBarImage->fillAmount = c.fill;
        bar->SetCallAlertProgressBar(c.progress, c.frameTime);
        EXPECT_NEAR(bar->callAlertBarImage->fillAmount, c.expected, 1e-5f) << c.progress << " " << c.frameTime;
    }
    bar->HideNewConversationButton();
    EXPECT_FALSE(bar->NewCallShown());
}

TEST_F(NewIncidentsBar, PickingUpShowsTheBottomBarAndOpensThePanelOnTheDialogueViewWithOptions) {
    bar->ShowNewConversationButton(0);
    bar->newCallButton->Press();
    EXPECT_FALSE(bar->NewCallShown());
    EXPECT_TRUE(ui->incidentInfo->IsShown());
    ui->incidentInfo->ScrollOut();

    // A call that must be taken is picked up the same way, the hidden bar shown.
    bar->ShowHideBotClick();
    ASSERT_FALSE(bar->ShowHideBotAnimator_IsShown());
    bar->ShowNewConversationButton(0);
    CallWindow::OnCallForced.Invoke();
    EXPECT_FALSE(bar->NewCallShown());
    EXPECT_TRUE(bar->ShowHideBotAnimator_IsShown());
    IncidentInfo& panel = *ui->incidentInfo;
    EXPECT_TRUE(panel.IsShown());
    EXPECT_EQ(panel.shownView, IncidentInfo::View::dialogue);
    EXPECT_TRUE(panel.dialogueOptionsPanel->activeSelf());
}

TEST_F(NewIncidentsBar, UnclickedScenesAreCountedOldestFirstUntilLookedAt) {
    FakeIncident theft = MakeIncident("rep_car_theft");
    Scene& first = theft.AddScene("car", 1);
    Scene& second = theft.AddScene("witness", 2);
    Scene& quiet = theft.AddScene("quiet", 4);
    quiet.incidentScene->dontNotify = true;
    // The markers above were announced by nobody: the bar is told here.
    bar->NotifyNewScene(first);
    EXPECT_TRUE(bar->NewIncidentShown());
    EXPECT_TRUE(bar->incidentAlertBar->activeSelf());
    bar->NotifyNewScene(quiet);
    bar->NotifyNewScene(second);
    EXPECT_EQ(bar->unclickedScenes.size(), 2u);
    EXPECT_EQ(bar->notifySoundsPlayed, 2);
    EXPECT_EQ(bar->unclickedIncidentsLabel->text, LEManager::GetFormat("text.descriptions.INCIDENT", 2));
    EXPECT_EQ(bar->incidentHologramImage->sprite, bar->incidentHologramColor[0]);
    EXPECT_EQ(bar->uiSceneIcon.drawnType, 1);

    // The button jumps to the oldest, which leaves the list; the icon follows the next.
    bar->newIncidentButton->Press();
    EXPECT_TRUE(static_cast<const IUnitScene&>(first).spoted()) << "the units read the flag the screens set";
    EXPECT_EQ(bar->unclickedScenes.size(), 1u);
    EXPECT_EQ(bar->unclickedIncidentsLabel->text, LEManager::GetFormat("text.descriptions.INCIDENT", 1));
    EXPECT_EQ(bar->incidentHologramImage->sprite, bar->incidentHologramColor[2]);
    EXPECT_EQ(bar->uiSceneIcon.drawnType, 2);

    // An edited type redraws the followed scene's icon.
    second.SetSceneType(4);
    second.sceneUpdateSceneIcon.Invoke(second);
    EXPECT_EQ(bar->incidentHologramImage->sprite, bar->incidentHologramColor[1]);

    // A unit starting work on the scene takes it off the count as a click would.
    static_cast<IUnitScene&>(second).RemoveFromNewIncidents();
    EXPECT_TRUE(second.spoted());
    EXPECT_EQ(bar->unclickedIncidentsLabel->text, LEManager::GetFormat("text.descriptions.INCIDENT", 0));
    EXPECT_FALSE(bar->NewIncidentShown());
    EXPECT_FALSE(bar->incidentAlertBar->activeSelf());
}

TEST_F(NewIncidentsBar, RemovingTheLastSceneWhenItIsACallersSceneHidesTheCallReturnButton) {
    FakeIncident call = MakeIncident("c_bar_brawl", true);
    Scene& caller = call.AddScene("caller", 1, "", true);
    bar->NotifyNewScene(caller);
    bar->ShowNewConversationButtonOnHide();
    ASSERT_TRUE(bar->CallReturnShown());
    bar->RemoveScene(caller);
    EXPECT_FALSE(bar->CallReturnShown());
}

TEST(NewIncidentsBarBacking, TheWholeTypeChoosesEventSearchAndBigFireElseTheFirstServiceBit) {
    const std::pair<int32_t, int> cases[] = {{16, 3}, {8, 3}, {17, 0}, {32, 1}, {1, 0}, {4, 1}, {2, 2}, {6, 1}, {0, 0}};
    for (auto [type, backing] : cases) EXPECT_EQ(NewIncidentsButtonsPanel::BackingIndex(type), backing) << type;
}

TEST_F(NewIncidentsBar, BossModePausesTheClockExceptOnExpertAndOffResumes) {
    for (auto difficulty : {LevelData::Dificulty::NORMAL, LevelData::Dificulty::EXPERT}) {
        game->dificulty = difficulty;
        TimeController::Proxy().SetTimeSpeed(S::FIVE);
        bar->BossModeToggle(true);
        EXPECT_EQ(TimeController::CurrentTimeSpeed(), difficulty == LevelData::Dificulty::EXPERT ? S::FIVE : S::PAUSE);
        bar->BossModeToggle(false);
        EXPECT_EQ(TimeController::CurrentTimeSpeed(), S::FIVE);
    }
}

TEST_F(NewIncidentsBar, TheBossToggleShowsOnceDispatchersAreUnlockedAndTheViewOnlyButtonAsksForViewOnly) {
    EXPECT_FALSE(bar->bossToggle->activeSelf());
    game->progressData->dispatchersUnlocked = true;
    ProgressData::UnlockedFeatures.Invoke(*game->progressData);
    EXPECT_TRUE(bar->bossToggle->activeSelf());

    bar->viewOnlnyModeButton->Press();
    EXPECT_EQ(viewOnly.asked, std::vector<bool>{true});
    game->campaignData->isCampaignPlay = true;
    bar->ActivateManagementButton(0);
    EXPECT_FALSE(bar->viewOnlnyModeButton->interactable);
    bar->ActivateManagementButton(1);
    EXPECT_TRUE(bar->viewOnlnyModeButton->interactable);
}

}  // namespace
