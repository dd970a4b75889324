// The incidents list built as the duty interface builds it, over incidents
// and markers made as the spawner makes them and calls held by a call window:
// a call row's name while it is located and spawned and after a report
// title, the heights of rows with nested scenes, the unit counters, and a
// pooled row letting go of the incident it showed.
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "app/state/LEManager.h"
#include "calls/window/CallWindow.h"
#include "engine/core/Engine.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/core/testing/SeamSwap.h"
#include "engine/ui/LayoutCheck.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiSystem.h"
#include "engine/log/Log.h"
#include "model/duty/GameManager.h"
#include "tests/ui/duty/IncidentFakes.h"
#include "ui/duty/incidentpanels/IncidentPanelsScreens.h"
#include "ui/duty/incidentpanels/CallReport.h"
#include "ui/duty/incidentpanels/IncidentsList.h"
#include "ui/duty/root/InGameUI.h"
#include "ui/duty/root/InGameUIBuilder.h"
#include "ui/duty/root/ListRowCommands.h"
#include "ui/toolkit/looks/UiTemplateDatabase.h"

namespace {

using namespace incidentfakes;
using ObjectType = ManagementObject::ObjectType;

class IncidentRows : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        SceneScreens::screens = &sceneScreens;
        manager = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
        window = CallWindow::Create();
        ui = InGameUIBuilder::Build();
        engine::Engine::Frame();
        list = ui->incidentsList.get();
        UnitCounters::unitsAt = [this](Scene& s, ObjectType t) { return units[{&s, t}]; };
        IncidentsList::portrait = [] { return false; };
    }
    void TearDown() override {
        UnitCounters::unitsAt = nullptr;
        IncidentsList::portrait = nullptr;
        IncidentsOnMap::Clear();
        EngineFixture::TearDown();
        UiTemplateDatabase::Main().Clear();
    }
    SeamSwap<decltype(SceneScreens::screens)> keptScreens_{SceneScreens::screens};
    IncidentListTag* Row(const FakeIncident& f) {
        list->UpdateListIfOpened(IncidentsOnMap::LiveIncidents(), true);
        return list->RowOf({f.incident});
    }
    static bool Shown(const std::shared_ptr<engine::Text>& counter) { return counter->parent()->activeSelf(); }

    DutySceneScreens sceneScreens;
    GameManager* manager = nullptr;
    CallWindow* window = nullptr;
    InGameUI* ui = nullptr;
    IncidentsList* list = nullptr;
    std::map<std::pair<Scene*, ObjectType>, int> units;
};

TEST_F(IncidentRows, ACallIsLocalizingUntilLocatedAndKeepsAReportTitleWhenTheLocationArrives) {
    FakeIncident brawl = MakeIncident("c_bar_brawl", true);
    auto waiting = brawl.AddWaitingCallerScene("caller");
    auto call = brawl.MakeCall(waiting);
    window->unmappedCalls.push_back(call);
    IncidentListTag* row = Row(brawl);
    ASSERT_NE(row, nullptr);
    const std::string localizing = LEManager::Get("text.descriptions.LOCALIZING");
    EXPECT_EQ(row->incidentName->text, localizing + " " + LEManager::Get("text.descriptions.CALL"));

    Scene& scene = brawl.AddScene("fight", 1, "Bar fight");
    list->UpdateIncidentName(*brawl.incident);
    EXPECT_EQ(row->incidentName->text, localizing + " Bar fight");

    scene.title = "Knife fight";
    CallReport::sceneTitleFromReportChange.Invoke(scene);
    EXPECT_EQ(row->incidentName->text, "Knife fight");
    call->isLocationSet = true;
    call->InvokeOnSetLocation();
    EXPECT_EQ(row->incidentName->text, "Knife fight");

    // Without a report title a located call's name begins with a blank.
    FakeIncident fire = MakeIncident("c_house_fire", true);
    auto fireCall = fire.MakeCall(fire.AddWaitingCallerScene("caller"));
    window->unmappedCalls.push_back(fireCall);
    IncidentListTag* fireRow = Row(fire);
    fire.AddScene("house", 4, "House fire");
    fireCall->isLocationSet = true;
    fireCall->InvokeOnSetLocation();
    EXPECT_EQ(fireRow->incidentName->text, " House fire");

    // A caller's scene that its call left without a title is still named.
    FakeIncident noise = MakeIncident("c_noise", true);
    auto noiseCall = noise.MakeCall(noise.AddWaitingCallerScene("caller"));
    window->unmappedCalls.push_back(noiseCall);
    IncidentListTag* noiseRow = Row(noise);
    noise.AddScene("caller", 1, "", true);
    // (The keys stand for their texts, so that an empty text shows.)
    LEManager::debugShowKey = true;
    noiseCall->isLocationSet = true;
    noiseCall->InvokeOnSetLocation();
    LEManager::debugShowKey = false;
    EXPECT_EQ(noiseRow->incidentName->text, " text.descriptions.UnnamedCall");
}

// A busy duty's 24 incidents in the open list: the rows scroll in the list's
// view, none overlapping another or cut off, and scrolled to its end the list
// shows its last row.
// A report saved after another incident has gone, while that incident's row
// waits for the list's next pass: the rows ask the scene which incident it
// belongs to, never the gone incident (the sanitizer catches a read of it).
TEST_F(IncidentRows, AReportTitleAfterAnIncidentWentReachesOnlyItsOwnRow) {
    FakeIncident gone = MakeIncident("c_car_theft", true);
    gone.AddScene("car", 1, "Car theft");
    FakeIncident fire = MakeIncident("c_house_fire", true);
    Scene& house = fire.AddScene("house", 4, "House fire");
    IncidentListTag* goneRow = Row(gone);
    IncidentListTag* fireRow = Row(fire);
    ASSERT_NE(goneRow, nullptr);
    ASSERT_NE(fireRow, nullptr);
    const std::string goneName = goneRow->incidentName->text;
    engine::Object::Destroy(gone.incident->gameObject());
    engine::Engine::Frame();
    house.title = "Kitchen fire";
    CallReport::sceneTitleFromReportChange.Invoke(house);
    EXPECT_EQ(fireRow->incidentName->text, "Kitchen fire");
    EXPECT_EQ(goneRow->incidentName->text, goneName);
}

TEST_F(IncidentRows, TwentyFourRowsScrollInTheListWithoutOverlapping) {
    std::vector<FakeIncident> incidents;
    incidents.reserve(24);
    for (int i = 0; i < 24; ++i) {
        incidents.push_back(MakeIncident("rep_car_theft"));
        incidents.back().AddScene("car" + std::to_string(i), 1, "Stolen car " + std::to_string(i + 1));
    }
    IncidentListTag* last = Row(incidents.back());
    ASSERT_NE(last, nullptr);
    if (!list->IsShown()) list->OpenList();
    ASSERT_TRUE(list->IsShown());
    RunFrames(60);  // the panel slides in
    list->UpdateListIfOpened(IncidentsOnMap::LiveIncidents(), true);
    engine::UiSystem::Main().Layout();
    std::vector<std::string> faults;
    for (const auto& f : engine::CheckLayout(engine::UiSystem::Main()))
        if (f.path.find("IncidentsListPanel") != std::string::npos ||
            f.other.find("IncidentsListPanel") != std::string::npos)
            faults.push_back(engine::Describe(f));
    EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);

    last = list->RowOf({incidents.back().incident});
    ASSERT_NE(last, nullptr);
    engine::ScrollView* scroll = nullptr;
    for (engine::Widget* p = last->parent(); p && !scroll; p = p->parent()) scroll = dynamic_cast<engine::ScrollView*>(p);
    ASSERT_NE(scroll, nullptr) << "the rows lie in a scroll view";
    const engine::Rect view = scroll->canvasRect();
    scroll->SetVerticalNormalizedPosition(1);
    engine::UiSystem::Main().Layout();
    const bool lastBelowAtTop = last->canvasRect().yMax() < view.y || last->canvasRect().y > view.yMax();
    EXPECT_TRUE(lastBelowAtTop) << "at the top, the last row lies outside the view";
    scroll->SetVerticalNormalizedPosition(0);
    engine::UiSystem::Main().Layout();
    EXPECT_GE(last->canvasRect().y, view.y - 0.5f);
    EXPECT_LE(last->canvasRect().yMax(), view.yMax() + 0.5f) << "scrolled to the end, the last row is in view";

    // A new incident's jump puts its scene in the middle of the window: the
    // open list stands clear of it, so that its marker can be clicked.
    const engine::Vector2Int screen = engine::UiSystem::Main().screenSize();
    ASSERT_GT(screen.x, 0);
    const engine::Vector2 middle{screen.x / 2.0f, screen.y / 2.0f};
    EXPECT_FALSE(list->panel->ContainsScreenPoint(middle)) << "the list covers the middle of the window";
}

TEST_F(IncidentRows, ARowWithTwoScenesIsTallAndCollapsesOnAClickAndOneSceneHasNoNestedList) {
    FakeIncident theft = MakeIncident("rep_car_theft");
    theft.AddScene("car", 1, "Stolen car");
    IncidentListTag* row = Row(theft);
    EXPECT_FLOAT_EQ(row->Height(), 50);
    EXPECT_FALSE(row->sceneListTagHolder->activeSelf());
    EXPECT_EQ(row->incidentName->text, LEManager::Get("incident.rep_car_theft.rep_car_theft"));

    theft.AddScene("witness", 2, "Witness");
    row = Row(theft);
    EXPECT_TRUE(row->isComplex);
    EXPECT_NEAR(row->Height(), 152.78f, 1e-3f);
    EXPECT_TRUE(row->sceneListTagHolder->activeSelf());
    EXPECT_EQ(row->sceneList.Items().size(), 2u);
    EXPECT_EQ(row->uiSceneIcon.drawnType, 3) << "the OR of its scenes' types";
    list->OpenCloseList();
    ASSERT_TRUE(list->IsShown());
    row->button->Press();
    EXPECT_FLOAT_EQ(row->Height(), 50);
    EXPECT_FALSE(row->sceneListTagHolder->activeSelf());
}

// The developer switch of the rows' layouts: a row's nested scene list stops
// being stacked, what was placed keeps its place, and the rest of the list
// keeps its layouts.
TEST_F(IncidentRows, SwitchingOffTheRowsLayoutsLeavesTheirScenesWhereTheyWereLaidOut) {
    FakeIncident theft = MakeIncident("rep_car_theft");
    theft.AddScene("car", 1, "Stolen car");
    theft.AddScene("witness", 2, "Witness");
    IncidentListTag* row = Row(theft);
    list->OpenCloseList();
    ASSERT_TRUE(list->IsShown());
    engine::UiSystem::Main().Layout();
    const auto& scenes = row->sceneListTagHolder->children();
    ASSERT_GE(scenes.size(), 2u);
    const float firstY = scenes[0]->anchoredPosition.y, secondY = scenes[1]->anchoredPosition.y;
    ASSERT_NE(firstY, secondY) << "stacked by the holder's group";
    ASSERT_NE(dynamic_cast<engine::VerticalLayoutGroup*>(row->sceneListTagHolder->layoutGroup()), nullptr);

    EXPECT_GE(ListRowCommands::SwitchOffIncidentRowLayouts(), 1);
    EXPECT_EQ(dynamic_cast<engine::VerticalLayoutGroup*>(row->sceneListTagHolder->layoutGroup()), nullptr);
    scenes[1]->SetAnchoredPosition({scenes[1]->anchoredPosition.x,
                                    firstY});  // a group still on would put it back below the first
    engine::UiSystem::Main().Layout();
    EXPECT_FLOAT_EQ(scenes[0]->anchoredPosition.y, firstY);
    EXPECT_FLOAT_EQ(scenes[1]->anchoredPosition.y, firstY);
    EXPECT_NE(list->RowOf({theft.incident}), nullptr);
}

TEST_F(IncidentRows, ThePoliceCounterCountsPoliceAndArmyAndAnotherServiceChangesNothing) {
    FakeIncident theft = MakeIncident("rep_car_theft");
    Scene& car = theft.AddScene("car", 5);
    units[{&car, ObjectType::POLICE}] = 2;
    units[{&car, ObjectType::ARMY}] = 1;
    units[{&car, ObjectType::FIRE}] = 1;
    IncidentListTag* row = Row(theft);
    EXPECT_EQ(row->counters.police->text, "3");
    EXPECT_EQ(row->counters.fire->text, "1");
    EXPECT_FALSE(Shown(row->counters.medic));

    units[{&car, ObjectType::ARMY}] = 0;
    row->UpdateUnitCount(ObjectType::ARMY);
    EXPECT_EQ(row->counters.police->text, "2");
    units[{&car, ObjectType::FIRE}] = 0;
    row->UpdateUnitCount(ObjectType::FIRE);
    EXPECT_FALSE(Shown(row->counters.fire)) << "a squad leaving hides its counter at 0";

    engine::LogCapture log;
    row->UpdateUnitCount(ObjectType::DISPATCHER);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "IncidentListTag don't handel objectType: "));
    EXPECT_EQ(row->counters.police->text, "2");
}

TEST_F(IncidentRows, APooledRowLetsGoOfTheIncidentItShowedAndCountsAfresh) {
    FakeIncident theft = MakeIncident("rep_car_theft");
    Scene& car = theft.AddScene("car", 1);
    units[{&car, ObjectType::POLICE}] = 1;
    ASSERT_NE(Row(theft), nullptr);
    ASSERT_GT(theft.incident->OnSceneSpawnedAction.SubscriberCount(), 0u);
    const std::size_t reportHandlers = CallReport::sceneTitleFromReportChange.SubscriberCount();

    list->UpdateListIfOpened({}, true);
    EXPECT_EQ(theft.incident->OnSceneSpawnedAction.SubscriberCount(), 0u);
    EXPECT_EQ(CallReport::sceneTitleFromReportChange.SubscriberCount(), reportHandlers - 1);

    FakeIncident fire = MakeIncident("rep_house_fire");
    Scene& house = fire.AddScene("house", 4);
    units[{&house, ObjectType::FIRE}] = 2;
    list->UpdateListIfOpened({fire.incident}, true);
    IncidentListTag* reused = list->RowOf({fire.incident});
    ASSERT_NE(reused, nullptr);
    EXPECT_EQ(reused->counters.fire->text, "2");
    EXPECT_FALSE(Shown(reused->counters.police));
}

}  // namespace
