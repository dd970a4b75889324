// Duty tutorials over the real duty interface: the new-incident tutorial
// stops the clock until its framed button is clicked; the texts over the
// incident panel end when the panel goes, the incident panel's after a short
// grace while it opens, the on-site one not before half a second.
#include <gtest/gtest.h>

#include "app/config/Config.h"
#include "city/grids/BigFireGrid.h"
#include "city/grids/GridsParent.h"
#include "incidents/hazards/HazardIncidents.h"
#include "model/duty/DutyServices.h"
#include "model/duty/GameManager.h"
#include "model/game/LevelData.h"
#include "model/game/LevelDataHelper.h"
#include "tests/ui/duty/IncidentFakes.h"
#include "tests/ui/tutorials/TutorialFixture.h"
#include "ui/duty/incidentpanels/IncidentInfo.h"
#include "ui/duty/incidentpanels/NewIncidentsButtonsPanel.h"
#include "ui/duty/root/InGameUI.h"
#include "ui/duty/root/InGameUIBuilder.h"
#include "ui/duty/topbar/TimeSpeedControls.h"
#include "ui/duty/UiDutyWiring.h"
#include "ui/duty/root/DutyScreens.h"
#include "ui/tutorials/lessons/DutyTutorials.h"

namespace {

using Speeds = TimeController::TimeSpeeds;

class DutyTutorialsTest : public TutorialFixture {
protected:
    void SetUp() override {
        TutorialFixture::SetUp();
        game = std::make_shared<LevelData>();
        LevelDataHelper::levelDataProvider() = [this] { return game; };
        ui = InGameUIBuilder::Build();
        Make(MakeDutyTutorials());
        TimeController::SetTimeSpeed3();
    }
    void TearDown() override {
        TutorialFixture::TearDown();
        LevelDataHelper::levelDataProvider() = [] { return std::shared_ptr<LevelData>(); };
        TimeController::Reset();
        IncidentsOnMap::incidents.clear();
        IncidentsOnMap::scenes.clear();
    }
    std::shared_ptr<LevelData> game;
    InGameUI* ui = nullptr;
};

TEST_F(DutyTutorialsTest, TheNewIncidentTutorialHoldsTheClockUntilItsButtonIsClicked) {
    NewIncidentsButtonsPanel& bar = *ui->newIncidentsButtonsPanel;
    bar.newIncidentObject->SetActive(false);
    engine::LogCapture log;
    EXPECT_FALSE(manager->StartTutorial(TutorialManager::TUTORIAL_V2_NEW_INCIDENT, true))
        << "no new-incident button shown";
    bar.newIncidentObject->SetActive(true);
    int clicked = 0;
    bar.newIncidentButton->onClick.AddListener([&clicked] { ++clicked; });
    ASSERT_TRUE(manager->StartTutorial(TutorialManager::TUTORIAL_V2_NEW_INCIDENT, true));
    Frames(5);
    EXPECT_EQ(TimeController::CurrentTimeSpeed(), Speeds::PAUSE);
    EXPECT_TRUE(manager->overlayImage->raycastTarget) << "the overlay takes the click for the framed button";

    engine::UiSystem::Main().Layout();
    engine::PointerEventData click;
    click.position = bar.newIncidentButton->screenRect().center();
    manager->OnPointerClick(click);
    Frames(30);
    EXPECT_EQ(clicked, 1);
    EXPECT_FALSE(Running());
    EXPECT_EQ(TimeController::CurrentTimeSpeed(), Speeds::THREE);
    EXPECT_FALSE(manager->overlayImage->raycastTarget);
}

// The speeds lesson frames the speed button; a tap on it through the overlay
// reaches the button (the clock pauses) and ends the lesson.
TEST_F(DutyTutorialsTest, TheSpeedLessonEndsWhenTheSpeedButtonIsTapped) {
    ASSERT_TRUE(manager->StartTutorial(TutorialManager::TUTORIAL_V2_SPEED_MENU, true));
    Frames(5);
    ASSERT_TRUE(Running());
    engine::UiSystem::Main().Layout();
    const engine::Vector2 at = ui->speedButton->screenRect().center();
    engine::UiSystem::Main().PointerMove(-1, at);
    engine::UiSystem::Main().PointerDown(-1, at);
    Frame();
    engine::UiSystem::Main().PointerUp(-1, at);
    Frames(30);
    EXPECT_FALSE(Running());
    EXPECT_TRUE(TimeController::Paused());
}

TEST_F(DutyTutorialsTest, PanelTextsEndWhenTheIncidentPanelGoes) {
    const struct {
        const char* id;
        bool panelOpenAtStart;
        int framesBeforeClose;  // the panel closes after these frames; it was open for them
        bool runningAfterClose;
    } cases[] = {
        // The incident panel's text gives the panel 0.1 s to open.
        {TutorialManager::TUTORIAL_V2_INCIDENT_PANEL, false, 3, true},
        {TutorialManager::TUTORIAL_V2_INCIDENT_PANEL, true, 20, false},
        // The on-site text outlives a view closed within half a second.
        {TutorialManager::TUTORIAL_V2_ONSITE, true, 10, true},
        {TutorialManager::TUTORIAL_V2_ONSITE, true, 40, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << " after " << c.framesBeforeClose << " frames");
        TearDown();
        SetUp();
        IncidentInfo& panel = *ui->incidentInfo;
        panel.panel->SetActive(c.panelOpenAtStart);
        panel.shownView = IncidentInfo::View::onsite;
        manager->StartTutorialFromConsole(c.id);
        Frames(c.framesBeforeClose);
        ASSERT_TRUE(Running());
        panel.panel->SetActive(false);
        Frames(2);
        EXPECT_EQ(Running(), c.runningAfterClose);
    }
}

// A big fire put out while the player still reads a side panel: the fire
// tutorial waits for the panels and must not fly to a marker that is gone.
TEST_F(DutyTutorialsTest, TheFireTutorialEndsWhenItsFireIsGoneBeforeThePanelsClose) {
    for (const bool fireEnds : {false, true}) {
        SCOPED_TRACE(fireEnds ? "the fire's marker goes meanwhile" : "the fire burns on");
        TearDown();
        SetUp();
        DutyServices::screens = &UiDutyWiring::Screens();
        engine::GameObject::Create("GameManager")->AddComponent<GameManager>()->SetLevelData(game);
        auto* grids = engine::GameObject::Create("grids")->AddComponent<GridsParent>();
        grids->FireGrid = std::make_unique<BigFireGrid>();
        incidentfakes::FakeIncident fire = incidentfakes::MakeIncident("fire");
        Scene& marker = fire.AddScene("fire_scene", 0);
        grids->FireGrid->lastFireIncident = std::make_shared<MapHazardIncident>(engine::Handle<Incident>(fire.incident));
        ui->incidentInfo->panel->SetActive(true);
        ASSERT_TRUE(DutyServices::Screens().IncidentPanelShown()) << "a panel must hold the tutorial";

        manager->StartTutorialFromConsole(TutorialManager::TUTORIAL_V2_FIRE_START);
        Frames(5);
        ASSERT_TRUE(Running()) << "waiting for the panels";
        if (fireEnds) engine::Object::Destroy(marker.gameObject());
        Frames(5);
        ui->incidentInfo->panel->SetActive(false);
        Frames(120);
        EXPECT_EQ(Running(), !fireEnds) << "its confirm stays for a fire still burning";
    }
}

}  // namespace
