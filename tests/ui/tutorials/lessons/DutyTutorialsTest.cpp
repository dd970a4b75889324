// Duty tutorials over the real duty interface: the new-incident tutorial
// stops the clock until its framed button is clicked; the texts over the
// incident panel end when the panel goes, the incident panel's after a short
// grace while it opens, the on-site one not before half a second.
#include <gtest/gtest.h>

#include "model/game/LevelData.h"
#include "model/game/LevelDataHelper.h"
#include "tests/ui/tutorials/TutorialFixture.h"
#include "ui/duty/incidentpanels/IncidentInfo.h"
#include "ui/duty/incidentpanels/NewIncidentsButtonsPanel.h"
#include "ui/duty/root/InGameUI.h"
#include "ui/duty/root/InGameUIBuilder.h"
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

}  // namespace
