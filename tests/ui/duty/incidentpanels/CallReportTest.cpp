// The dispatcher's report editor of the duty interface over a caller's scene
// marker and over a caller scene not on the map yet: opening saves nothing,
// every toggle and end of editing saves the whole report into the scene, an
// empty title keeps the scene's title and an empty description clears it.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/core/testing/SeamSwap.h"
#include "incidents/marker/SceneTag.h"
#include "model/duty/GameManager.h"
#include "tests/ui/duty/IncidentFakes.h"
#include "ui/duty/incidentpanels/IncidentPanelsScreens.h"
#include "ui/duty/incidentpanels/CallReport.h"
#include "ui/duty/incidentpanels/IncidentInfo.h"
#include "ui/duty/incidentpanels/IncidentsList.h"
#include "ui/duty/root/InGameUI.h"
#include "ui/duty/root/InGameUIBuilder.h"
#include "ui/toolkit/looks/UiTemplateDatabase.h"

namespace {

using namespace incidentfakes;
// Opens the editor on a scene through IDispatcherReport::Of and then works it through its toggles
// and text fields, as a dispatcher would. What was saved is read back from the scene, from the
// panel and the list row that show it, and from titleEvents, a count of the static title-change
// event. Each test gets a newly built duty interface with a GameManager behind it, and the scenes
// and templates are cleared afterwards.
const engine::Color kGrey{0.4078f, 0.4078f, 0.4078f, 1}, kWhite{1, 1, 1, 1};

class Report : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        SceneScreens::screens = &sceneScreens;
        manager = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
        ui = InGameUIBuilder::Build();
        engine::Engine::Frame();
        report = &ui->incidentInfo->callReport;
        // The event is static and outlives the fixture while the handler captures this, so the
        // subscription is kept in a member that goes when the fixture does.
        titles = CallReport::sceneTitleFromReportChange.Subscribe([this](Scene&) { ++titleEvents; });
    }
    // The scenes on the map and the template database are reached through static calls, so what
    // one test leaves in them would carry over into the next.
    void TearDown() override {
        IncidentsOnMap::Clear();
        EngineFixture::TearDown();
        UiTemplateDatabase::Main().Clear();
    }
    // TearDown does not reset SceneScreens::screens. This holder is built on the seam before SetUp
    // points it at sceneScreens and, being declared earlier, is destroyed after sceneScreens.
    SeamSwap<decltype(SceneScreens::screens)> keptScreens_{SceneScreens::screens};
    // Sets the field first and raises the end of editing second, so the widget's content and the
    // event's argument agree whichever of them a save reads.
    void Edit(const std::shared_ptr<engine::InputField>& field, const std::string& text) {
        field->SetText(text);
        field->onEndEdit.Invoke(text);
    }
    DutySceneScreens sceneScreens;
    GameManager* manager = nullptr;
    InGameUI* ui = nullptr;
    CallReport* report = nullptr;
    engine::Subscription titles;
    int titleEvents = 0;
};

TEST_F(Report, OpeningShowsTheScenesServicesAndSavesNothing) {
    FakeIncident brawl = MakeIncident("c_bar_brawl", true);
    // A scene type is a sum of services: 4 is fire alone, as the waiting scene below shows, police
    // adds 1 and medical adds 2. So 5 must switch on police and fire but not medical.
    Scene& caller = brawl.AddScene("caller", 5, "Bar brawl", true);
    caller.description = "Two men fighting";
    report->OpenReport(IDispatcherReport::Of(caller));
    EXPECT_TRUE(report->IsActive());
    EXPECT_TRUE(report->policeToggle->isOn());
    EXPECT_TRUE(report->fireToggle->isOn());
    EXPECT_FALSE(report->medicalToggle->isOn());
    // Grey marks the icon of a service that is switched on, white the icon of one that is off.
    EXPECT_EQ(report->policeIcon->color, kGrey);
    EXPECT_EQ(report->fireIcon->color, kGrey);
    EXPECT_EQ(report->medicalIcon->color, kWhite);
    EXPECT_EQ(report->incidentTitle->text(), "Bar brawl");
    EXPECT_EQ(report->incidentDescription->text(), "Two men fighting");
    // Opening fills the same toggles and fields whose changes save the report, so a count of zero
    // shows that filling them did not pass for an edit.
    EXPECT_EQ(titleEvents, 0);
    EXPECT_EQ(caller.sceneType(), 5);
}

TEST_F(Report, AMedicalToggleSavesType7AndRefreshesTheIconAndTheIncidentsRow) {
    FakeIncident brawl = MakeIncident("c_bar_brawl", true);
    Scene& caller = brawl.AddScene("caller", 5, "Bar brawl", true);
    // The row has to exist before the report saves, or there would be nothing to refresh.
    ui->incidentsList->UpdateListIfOpened({brawl.incident}, true);
    IncidentListTag* row = ui->incidentsList->RowOf({brawl.incident});
    ASSERT_NE(row, nullptr);
    int icons = 0;
    auto iconChanged = caller.sceneUpdateSceneIcon.Subscribe([&](Scene&) { ++icons; });
    report->OpenReport(IDispatcherReport::Of(caller));
    // The scene starts at 5 and medical adds 2, which gives the 7 expected of the scene and of the
    // row's icon.
    report->medicalToggle->SetIsOn(true);
    EXPECT_EQ(caller.sceneType(), 7);
    EXPECT_EQ(report->medicalIcon->color, kGrey);
    EXPECT_EQ(icons, 1);
    // The title event comes even though just a service changed, because a save covers the whole
    // report.
    EXPECT_EQ(titleEvents, 1);
    EXPECT_EQ(row->incidentName->text, "Bar brawl") << "the row took the report's title";
    EXPECT_EQ(row->uiSceneIcon.drawnType, 7);
}

TEST_F(Report, AnEmptyTitleKeepsTheScenesTitleAndAnEmptyDescriptionClearsIt) {
    FakeIncident brawl = MakeIncident("c_bar_brawl", true);
    Scene& caller = brawl.AddScene("caller", 1, "Bar brawl", true);
    caller.description = "Two men fighting";
    report->OpenReport(IDispatcherReport::Of(caller));
    Edit(report->incidentTitle, "");
    EXPECT_EQ(caller.title, "Bar brawl");
    Edit(report->incidentDescription, "");
    EXPECT_EQ(caller.description, "");
    EXPECT_EQ(ui->incidentInfo->description->text, "");
    Edit(report->incidentTitle, "Knife fight");
    EXPECT_EQ(caller.title, "Knife fight");
    EXPECT_EQ(ui->incidentInfo->title->text, "Knife fight");
}

TEST_F(Report, ASavedTitleBecomesTheTitleOfTheMapTagsTooltipInUpperCase) {
    FakeIncident brawl = MakeIncident("c_bar_brawl", true);
    Scene& caller = brawl.AddScene("caller", 1, "Bar brawl", true);
    auto* withTooltip = engine::GameObject::Create("Tag", caller.transform())->AddComponent<SceneTag>();
    withTooltip->SetTooltipTitle(caller.ShowedTitle());
    // This tag is never given a tooltip title, so its tooltipName has to stay unset through the
    // save that renames the first one.
    auto* without = engine::GameObject::Create("Tag2", caller.transform())->AddComponent<SceneTag>();
    EXPECT_EQ(withTooltip->tooltipName, "BAR BRAWL");
    report->OpenReport(IDispatcherReport::Of(caller));
    Edit(report->incidentTitle, "Knife fight");
    EXPECT_EQ(withTooltip->tooltipName, "KNIFE FIGHT");
    EXPECT_FALSE(without->tooltipName) << "a tag without a tooltip gets none";
    Edit(report->incidentTitle, "");
    EXPECT_EQ(withTooltip->tooltipName, "KNIFE FIGHT") << "an empty title keeps the shown one";
}

TEST_F(Report, ACallerSceneNotOnTheMapKeepsTheReportWithoutTellingTheRows) {
    FakeIncident brawl = MakeIncident("c_bar_brawl", true);
    std::shared_ptr<IncidentScene> waiting = brawl.AddWaitingCallerScene("caller");
    report->OpenReport(IDispatcherReport::Of(waiting));
    report->fireToggle->SetIsOn(true);
    Edit(report->incidentTitle, "House fire");
    Edit(report->incidentDescription, "Smoke from the roof");
    EXPECT_EQ(waiting->presetSceneType, 4);
    EXPECT_EQ(waiting->Name(), "House fire");
    EXPECT_EQ(waiting->presetDescription, "Smoke from the roof");
    // The title event passes a Scene&, and a scene still waiting for the map has no such marker to
    // pass.
    EXPECT_EQ(titleEvents, 0);
}

TEST_F(Report, AfterSeveralOpeningsOneEndOfEditingSavesOnce) {
    FakeIncident brawl = MakeIncident("c_bar_brawl", true);
    Scene& caller = brawl.AddScene("caller", 1, "Bar brawl", true);
    // With the opening after the loop the report opens four times. If each opening added one more
    // end-of-editing handler, the single Invoke below would count 4 instead of 1. A save made by
    // closing would raise the count too.
    for (int i = 0; i < 3; ++i) {
        report->OpenReport(IDispatcherReport::Of(caller));
        report->CloseReport();
    }
    EXPECT_FALSE(report->policeToggle->isOn()) << "closing clears the toggles";
    report->OpenReport(IDispatcherReport::Of(caller));
    report->incidentTitle->onEndEdit.Invoke("Bar brawl");
    EXPECT_EQ(titleEvents, 1);
}

}  // namespace
