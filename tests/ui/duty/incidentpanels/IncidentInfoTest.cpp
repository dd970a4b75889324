// The incident panel built as the duty interface builds it, with a call
// window and scene markers made as the spawner makes them: opening, hiding
// and emptying with the edge buttons, a rolling call keeping the panel on its
// incident, the report editor on a caller's scene, and ignoring a call not on
// the map yet through its confirmation dialog.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/CameraManager.h"
#include "app/state/GameStateServices.h"
#include "calls/window/CallWindow.h"
#include "engine/core/Engine.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/log/Log.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/RenderScene.h"
#include "engine/render/Texture.h"
#include "foundation/maths/Polygon.h"
#include "engine/ui/Image.h"
#include "city/area/CityArea.h"
#include "city/area/District.h"
#include "engine/core/testing/SeamSwap.h"
#include "mapdata/districts/DistrictBounds.h"
#include "incidents/marker/SceneHints.h"
#include "incidents/marker/ISceneEventZone.h"
#include "incidents/marker/SceneMarkerTemplate.h"
#include "onsite/stage/OnsiteScene.h"
#include "model/duty/GameManager.h"
#include "model/game/LevelData.h"
#include "model/game/LevelDataHelper.h"
#include "model/game/ModelServices.h"
#include "model/game/ProgressData.h"
#include "model/people/Dispatcher.h"
#include "model/people/PersonDetails.h"
#include "tests/calls/radio/CallsModelServicesSwap.h"
#include "tests/engine/render/RecordingDevice.h"
#include "tests/ui/duty/IncidentFakes.h"
#include "ui/duty/incidentpanels/DistrictInfo.h"
#include "ui/duty/incidentpanels/IncidentPanelsScreens.h"
#include "ui/duty/incidentpanels/IncidentInfo.h"
#include "ui/duty/incidentpanels/MergedSceneTag.h"
#include "ui/duty/incidentpanels/NewIncidentsButtonsPanel.h"
#include "ui/duty/root/InGameUI.h"
#include "ui/duty/root/InGameUIBuilder.h"
#include "ui/duty/root/InGameUIUnitPanels.h"
#include "ui/duty/incidentpanels/IncidentsList.h"
#include "ui/duty/scenes/SceneHints.h"
#include "ui/duty/unitpanels/UnitsList.h"
#include "app/config/Config.h"
#include "ui/toolkit/looks/UiTemplateDatabase.h"
#include "ui/duty/radio/DispatcherList.h"

namespace {

using namespace incidentfakes;

// Puts scenes, calls and districts on the incident panel and checks its view, its buttons and the
// neighbouring lists after each step. The fixture builds the call window and the duty interface
// under a GameManager in DUTY mode and routes the dialog and the pausing of the game to recorders,
// so a test can answer a question itself. Later tests follow districts: their figures and picture
// in the panel, and the merged tags that show them on the map. Panel checks can follow a change
// directly, while the figures on the map are read after an engine frame. Tests that replace the
// level data provider end by installing one that returns null.
class RecordingDialog : public IDialog {
public:
    // Returns at once without an answer. The test plays the user later by calling onYes or onNo,
    // and a second question replaces the callbacks of the first while its text is added to the
    // list.
    void CreatePopUpWindow(const std::string& text, std::function<void()> yes, std::function<void()> no,
                           const std::string&, const std::string&) override {
        texts.push_back(text);
        onYes = std::move(yes);
        onNo = std::move(no);
    }
    std::vector<std::string> texts;
    std::function<void()> onYes, onNo;
};

// Counts the requests to stop and resume without pausing anything, so a test can check that a stop
// is matched by a resume.
class RecordingGame : public IGameStateFacade {
public:
    void StopGame() override { ++stops; }
    void UnStopGame() override { ++unstops; }
    int stops = 0, unstops = 0;
};

class IncidentPanel : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        SceneScreens::screens = &sceneScreens;
        manager = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
        // The mode is set before the call window and the interface are built, so both are created
        // with the game already on duty.
        manager->SetGameMode(GameManager::GameMode::DUTY);
        window = CallWindow::Create();
        ui = InGameUIBuilder::Build();
        engine::Engine::Frame();
        panel = ui->incidentInfo.get();
        // The panel asks through this hook on demand, and the lambda reads the fixture's flag at
        // that moment, so a test can open and close the escape menu by flipping stopped.
        IncidentInfo::gameStopped = [this] { return stopped; };
        GameStateServices::dialog = &dialog;
        GameStateServices::game = &gameFacade;
    }
    void TearDown() override {
        // The hook is static and its lambda captures this, so it must not outlive the fixture. The
        // three seams with a SeamSwap member are not touched here.
        IncidentInfo::gameStopped = nullptr;
        IncidentsOnMap::Clear();
        EngineFixture::TearDown();
        UiTemplateDatabase::Main().Clear();
    }
    // These three holders are built before SetUp redirects the seams. They are declared ahead of
    // sceneScreens, dialog and gameFacade, so they are destroyed after the objects the seams point
    // to.
    SeamSwap<decltype(SceneScreens::screens)> keptScreens_{SceneScreens::screens};
    SeamSwap<decltype(GameStateServices::dialog)> keptDialog_{GameStateServices::dialog};
    SeamSwap<decltype(GameStateServices::game)> keptGame_{GameStateServices::game};
    // The window talks `call` through: current, picked up and rolling.
    void Rolling(const std::shared_ptr<Conversation>& call) {
        window->currentConv = call;
        window->callPickedUp = true;
        call->rolling = true;
    }
    // An 800x600 screen seen through a top-down game camera over the origin,
    // as the map's screen texts place themselves; the test destroys its object.
    engine::Handle<engine::GameObject> TopDownGameCamera() {
        engine::Camera::SetScreenSize(800, 600);
        engine::Handle<engine::GameObject> cameraObject = engine::GameObject::Create("Cameras");
        auto* cameras = cameraObject->AddComponent<CameraManager>();
        // The game camera hangs under the returned object, so the caller has a single handle to
        // keep and destroy.
        cameras->gameCamera =
            engine::GameObject::Create("GameCamera", cameraObject->transform())->AddComponent<CameraBase>();
        cameras->gameCamera->cam = engine::Camera::TopDown({0, 0, 0}, 2, true);
        return cameraObject;
    }
    // Together the two buttons tell the panel's state: open with content shows the arrow and no
    // activator, hidden with content shows the activator, and an emptied panel shows no arrow.
    bool ArrowShown() const { return panel->arrowButton->activeSelf(); }
    bool ActivatorShown() const { return panel->activatorButton->activeSelf(); }

    DutySceneScreens sceneScreens;
    GameManager* manager = nullptr;
    CallWindow* window = nullptr;
    InGameUI* ui = nullptr;
    IncidentInfo* panel = nullptr;
    bool stopped = false;
    RecordingDialog dialog;
    RecordingGame gameFacade;
};

TEST_F(IncidentPanel, EdgeButtonsHideAndReopenItsContentButNeverReopenAnEmptiedPanel) {
    FakeIncident theft = MakeIncident("rep_car_theft");
    Scene& car = theft.AddScene("car", 1, "Stolen car");
    int opened = 0, closed = 0;
    auto a = panel->OnPanelOpened.Subscribe([&] { ++opened; });
    auto b = panel->OnPanelClosed.Subscribe([&] { ++closed; });

    panel->ShowSceneInfo(false, &car);
    // The second call finds the panel already open, so it must not raise OnPanelOpened again.
    panel->ShowSceneInfo(false, &car);
    EXPECT_TRUE(panel->IsShown());
    EXPECT_EQ(opened, 1) << "raised once per opening";
    EXPECT_EQ(panel->title->text, "Stolen car");
    EXPECT_EQ(panel->shownView, IncidentInfo::View::info);
    EXPECT_TRUE(ArrowShown());
    EXPECT_FALSE(ActivatorShown());
    // The arrow is mirrored through its scale: 1 while the panel is open, -1 while it is hidden. A
    // scale flipped on each call, rather than set from the state, would be back at 1 after the two
    // closings below.
    EXPECT_EQ(panel->arrowScaleX, 1);

    // Another panel closes it twice: the arrow keeps pointing by the state.
    panel->CloseList();
    panel->CloseList();
    EXPECT_FALSE(panel->IsShown());
    EXPECT_TRUE(ActivatorShown());
    EXPECT_EQ(panel->arrowScaleX, -1);
    // Hiding kept the content, so the activator brings back the same title without another
    // ShowSceneInfo.
    panel->activatorButton->Press();
    EXPECT_TRUE(panel->IsShown());
    EXPECT_EQ(panel->title->text, "Stolen car");
    EXPECT_EQ(panel->arrowScaleX, 1);

    panel->closeButton->Press();
    EXPECT_FALSE(panel->IsShown());
    // One event in total, although the panel was also hidden by two CloseList calls and reopened
    // on the way here.
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(ArrowShown());
    engine::LogCapture log;
    // The close button emptied the panel, so there is nothing to bring back: the toggle is refused
    // and leaves a log line.
    panel->ToggleShown();
    EXPECT_FALSE(panel->IsShown());
    EXPECT_TRUE(log.Contains("Stop ToggleShown becas arrowButtonInteractableChangeBool"));
}

TEST_F(IncidentPanel, ARollingCallKeepsThePanelOnItsIncidentAndHidingItShowsTheCallReturnButton) {
    FakeIncident brawl = MakeIncident("c_bar_brawl", true);
    Scene& own = brawl.AddScene("fight", 1, "Bar fight");
    FakeIncident theft = MakeIncident("rep_car_theft");
    Scene& other = theft.AddScene("car", 1, "Stolen car");
    auto call = brawl.MakeCall(own.incidentScene);
    Rolling(call);

    // With a call rolling the panel opens on the dialogue and has no scene yet, which is why the
    // refused scene below must leave scene null.
    panel->ScrollIn(true);
    ASSERT_EQ(panel->shownView, IncidentInfo::View::dialogue);
    panel->ShowSceneInfo(false, &other);
    EXPECT_NE(panel->title->text, "Stolen car");
    EXPECT_EQ(panel->scene.Get(), nullptr);
    // This scene belongs to the incident of the rolling call, so it is let through where the car
    // of the other incident was not.
    panel->ShowSceneInfo(false, &own);
    EXPECT_EQ(panel->title->text, "Bar fight");
    EXPECT_TRUE(panel->dialogueOptionsPanel->activeSelf()) << "its own scene opens with the answers";

    // ScrollOut would empty the panel, and a rolling call forbids that. The arrow pressed next
    // merely hides it, which stays allowed because the call-return button offers the way back.
    panel->ScrollOut();
    EXPECT_TRUE(panel->IsShown()) << "refused while the call rolls";

    NewIncidentsButtonsPanel& bar = *ui->newIncidentsButtonsPanel;
    panel->arrowButton->Press();
    EXPECT_FALSE(panel->IsShown());
    EXPECT_TRUE(bar.CallReturnShown());
    bar.newCallButtonOnHide->Press();
    EXPECT_TRUE(panel->IsShown());
    EXPECT_FALSE(bar.CallReturnShown());

    // Without a rolling call the arrow hides the call-return button instead.
    call->rolling = false;
    // Shown by hand, so that the arrow has a visible button to hide; otherwise the last check
    // would hold even if the arrow did nothing to it.
    bar.ShowNewConversationButtonOnHide();
    panel->arrowButton->Press();
    EXPECT_FALSE(bar.CallReturnShown());
}

TEST_F(IncidentPanel, TheEscapeMenuHoldsTheContentUntilItCloses) {
    FakeIncident theft = MakeIncident("rep_car_theft");
    Scene& car = theft.AddScene("car", 1, "Stolen car");
    panel->ShowSceneInfo(false, &car);
    // Stands for the open escape menu. ScrollOut then does nothing, so both the panel and its
    // scene stay; the same call works once the flag is cleared.
    stopped = true;
    panel->ScrollOut();
    EXPECT_TRUE(panel->IsShown());
    EXPECT_EQ(panel->scene.Get(), &car);
    stopped = false;
    panel->ScrollOut();
    EXPECT_FALSE(panel->IsShown());
    EXPECT_EQ(panel->scene.Get(), nullptr);
}

// During a call the panel's dialogue view is the call's transcript, line by
// line as the call window prints it, not an empty box.
TEST_F(IncidentPanel, DuringACallTheDialogueViewShowsTheTranscriptAsItGrows) {
    FakeIncident brawl = MakeIncident("c_bar_brawl", true);
    Scene& own = brawl.AddScene("fight", 1, "Bar fight");
    auto call = brawl.MakeCall(own.incidentScene);
    Rolling(call);
    panel->ScrollIn(true);
    ASSERT_EQ(panel->shownView, IncidentInfo::View::dialogue);
    DutyCallScreens screens;
    // The second transcript contains the first one whole, as each update carries the full text so
    // far. A panel that appended instead of replacing would show the caller's first line twice.
    for (const char* transcript : {"Caller: Help, a fight!\n", "Caller: Help, a fight!\nYou: Where are you?\n"}) {
        screens.ShowTranscript(transcript);
        EXPECT_EQ(panel->dialogue->text, transcript);
    }
    // Looks at the parents as well: the text could be active itself and still sit in a view that
    // is switched off.
    EXPECT_TRUE(panel->dialogue->activeInHierarchy());
    EXPECT_TRUE(panel->dialogueEnabled->activeSelf()) << "the Dialogue tab can be chosen";
}

TEST_F(IncidentPanel, ACallersSceneOpensTheReportEditorAndAnySceneWithoutOneLogs) {
    FakeIncident brawl = MakeIncident("c_bar_brawl", true);
    Scene& caller = brawl.AddScene("caller", 5, "Bar brawl", true);
    // Type 5 contains police, hence the police toggle checked below. The editor takes the place of
    // the main info and the hints while the view itself stays info.
    panel->ShowSceneInfo(false, &caller);
    EXPECT_EQ(panel->shownView, IncidentInfo::View::info);
    EXPECT_TRUE(panel->callReport.IsActive());
    EXPECT_FALSE(panel->MainInfoPanel->activeSelf());
    EXPECT_FALSE(panel->HintList->activeSelf());
    EXPECT_TRUE(panel->callReport.policeToggle->isOn());

    engine::LogCapture log;
    // A null scene is reported as an error and changes nothing, so the caller's report has to be
    // still open afterwards.
    panel->ShowSceneInfo(false, nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "You want, to show scene info from empty scene !"));
    EXPECT_TRUE(panel->callReport.IsActive()) << "the panel is unchanged";

    // A unit's arrival switches an ordinary scene to the on-site view.
    FakeIncident theft = MakeIncident("rep_car_theft");
    Scene& car = theft.AddScene("car", 1, "Stolen car");
    panel->ShowSceneInfo(false, &car);
    EXPECT_FALSE(panel->callReport.IsActive());
    Scene* seen = nullptr;
    auto onsite = panel->OnToggleOnsite.Subscribe([&](Scene& s) { seen = &s; });
    // The panel listens to the scene it shows, so the reaction alone switches the view, and the
    // event hands over that same scene.
    car.MarkPlayerReacted();
    EXPECT_EQ(panel->shownView, IncidentInfo::View::onsite);
    EXPECT_EQ(seen, &car);
}

TEST_F(IncidentPanel, IgnoringACallNotOnTheMapAsksFirstAndNoResumesWithThePanelAsItWas) {
    FakeIncident brawl = MakeIncident("c_bar_brawl", true);
    std::shared_ptr<IncidentScene> waiting = brawl.AddWaitingCallerScene("caller");
    auto call = brawl.MakeCall(waiting);
    // The panel finds the call of a waiting scene among the window's unmapped calls; displayedConv
    // below shows that the lookup worked.
    window->unmappedCalls.push_back(call);

    panel->ShowUnspawnedCallInfo(waiting);
    ASSERT_TRUE(panel->IsShown());
    EXPECT_EQ(panel->displayedConv, call);
    EXPECT_TRUE(panel->callReport.IsActive());
    EXPECT_TRUE(panel->ignoreButton->activeSelf());

    // Pressing the button merely asks: the game is stopped and one question is recorded, but the
    // call is not touched until an answer comes.
    panel->ignoreButton->Press();
    ASSERT_EQ(dialog.texts.size(), 1u);
    EXPECT_EQ(gameFacade.stops, 1);
    // Answering no has to undo the stop and leave the rest alone: the panel, its scene and the
    // entry in unmappedCalls.
    dialog.onNo();
    EXPECT_EQ(gameFacade.unstops, 1);
    EXPECT_TRUE(panel->IsShown());
    EXPECT_EQ(panel->incidentScene, waiting);
    EXPECT_EQ(window->unmappedCalls.size(), 1u);
}

}  // namespace

namespace {

// The call window's view of a caller's scene: its marker, or none once gone.
struct CallerOnTheMap : ICallerScene {
    explicit CallerOnTheMap(Scene* marker) : marker(marker) {}
    Scene* Marker() const override { return marker; }
    Scene* marker;
};

TEST_F(IncidentPanel, TheCallWindowPutsThePanelOnTheCallersMarkerAndOnlyThatMarkerReadsAsShown) {
    FakeIncident brawl = MakeIncident("c_bar_brawl", true);
    Scene& bar = brawl.AddScene("bar", 1, "Bar brawl");
    Scene& street = brawl.AddScene("street", 1, "Street");
    DutyCallScreens screens;
    auto caller = std::make_shared<CallerOnTheMap>(&bar);
    screens.SetScene(caller);
    EXPECT_EQ(panel->scene.Get(), &bar);
    // The comparison goes by marker. Another marker of the same incident does not count as shown,
    // and neither does a caller without a marker.
    EXPECT_TRUE(screens.ShowsScene(*caller));
    EXPECT_FALSE(screens.ShowsScene(CallerOnTheMap(&street)));
    EXPECT_FALSE(screens.ShowsScene(CallerOnTheMap(nullptr)));
    // A caller's scene no longer on the map leaves the panel as it was.
    screens.SetScene(std::make_shared<CallerOnTheMap>(nullptr));
    // No caller at all is treated like a caller whose marker is gone: the panel keeps the bar
    // scene.
    screens.SetScene(nullptr);
    EXPECT_EQ(panel->scene.Get(), &bar);
}

// The shown scene glows on the map, one at a time; a camera starting to watch
// it switches the panel to the on-site view, and leaving back to the info.
// A scene that may be ignored now refreshes the ignore button only while
// the panel shows it.
TEST_F(IncidentPanel, AnIgnorableChangeRefreshesTheIgnoreButtonOfTheShownSceneOnly) {
    FakeIncident zone = MakeIncident("rep_def_zone_fight_event");
    Scene& shown = zone.AddScene("west", 1, "West barricade");
    Scene& other = zone.AddScene("east", 1, "East barricade");
    // Both scenes start as not ignorable before the panel opens, so the button begins hidden and
    // its appearance can be put down to the refresh.
    shown.incidentScene->ignorable = false;
    other.incidentScene->ignorable = false;
    panel->ShowSceneInfo(false, &shown);
    ASSERT_FALSE(panel->ignoreButton->activeSelf());
    shown.incidentScene->ignorable = true;
    // The shown scene's flag is already true here while the notice names the other scene. A panel
    // that refreshed on any notice would show the button now, so this order catches a missing
    // comparison.
    SceneScreens::screens.Get().UpdateIgnorableButtonIfNeed(other);
    EXPECT_FALSE(panel->ignoreButton->activeSelf()) << "another scene changed";
    SceneScreens::screens.Get().UpdateIgnorableButtonIfNeed(shown);
    EXPECT_TRUE(panel->ignoreButton->activeSelf());
}

// A zone's barricade scene shows the horde hint of its own zombies when the
// panel shows it; a scene of no zone keeps its hints.
TEST_F(IncidentPanel, AZonesBarricadeSceneShowsTheHordeHintOfItsOwnZombies) {
    struct Zone : ISceneEventZone {
        // The zone reports no zombies and no main scene, so the hint expected below cannot come
        // from a positive count given here.
        int ApproximateZombieCount() const override { return 0; }
        Scene* MainScene() const override { return nullptr; }
    };
    FakeIncident fight = MakeIncident("rep_def_zone_fight_event");
    Scene& barricade = fight.AddScene("west", 1, "West barricade");
    barricade.incidentScene->Init(0, nullptr, fight.instance, false);  // builds its hints
    auto stages = engine::GameObject::Create("stages");
    barricade.Onsite = OnsiteScene::NewScene(&barricade, nullptr, {}, stages->transform());
    const SceneHints* hints = barricade.incidentScene->sceneHints();
    ASSERT_TRUE(hints);
    // Looks the hint up anew on each call; a negative index means the scene has no such hint.
    auto infected = [hints] { return hints->IndexOfHint(HintType::INFECTED) >= 0; };

    panel->ShowSceneInfo(false, &barricade);
    EXPECT_FALSE(infected()) << "no zone";
    // The local shared pointer keeps the zone alive until the end of the test, however the scene
    // refers to it.
    auto zone = std::make_shared<Zone>();
    barricade.eventZone = zone;
    // Shown a second time because the hint is brought up to date when the panel shows the scene,
    // not when eventZone is assigned.
    panel->ShowSceneInfo(false, &barricade);
    EXPECT_TRUE(infected());
    EXPECT_EQ(panel->sceneHintsList->lastSceneHints, hints);
}

TEST_F(IncidentPanel, TheShownSceneGlowsAndACameraWatchingItSwitchesTheView) {
    FakeIncident theft = MakeIncident("rep_car_theft");
    Scene& car = theft.AddScene("car", 1, "Stolen car");
    Scene& shop = theft.AddScene("shop", 1, "Shop");
    // The glow is a child with the template's name and starts switched off, so its lighting up can
    // be put down to the selection.
    engine::GameObject* glow = engine::GameObject::Create(SceneMarkerTemplate::kGlowName, car.transform()).Get();
    glow->SetActive(false);
    int toggled = 0;
    auto onsite = panel->OnToggleOnsite.Subscribe([&](Scene&) { ++toggled; });

    panel->ShowSceneInfo(false, &car);
    EXPECT_TRUE(car.IsSelected());
    EXPECT_TRUE(glow->activeSelf());
    EXPECT_EQ(panel->shownView, IncidentInfo::View::info);
    // The scene needs no more than an address to tell cameras apart, so a plain int will do.
    // AddCamera and RemoveCamera have to be given the same address.
    const int camera = 0;
    car.AddCamera(&camera);
    EXPECT_EQ(panel->shownView, IncidentInfo::View::onsite);
    EXPECT_EQ(toggled, 1);
    car.RemoveCamera(&camera);
    EXPECT_EQ(panel->shownView, IncidentInfo::View::info);

    // Showing another scene takes the selection and the glow from the previous one, so one scene
    // glows at a time.
    panel->ShowSceneInfo(false, &shop);
    EXPECT_FALSE(car.IsSelected());
    EXPECT_FALSE(glow->activeSelf());
    EXPECT_TRUE(shop.IsSelected());
    // The car is no longer shown, so a camera on it must not reach the panel. This would fail if
    // the panel kept listening to earlier scenes.
    car.AddCamera(&camera);
    EXPECT_EQ(panel->shownView, IncidentInfo::View::info) << "a scene no longer shown does not switch the panel";
    car.RemoveCamera(&camera);
    // Opening on a watched scene shows it on site at once.
    shop.AddCamera(&camera);
    panel->closeButton->Press();
    EXPECT_FALSE(shop.IsSelected());
    panel->ShowSceneInfo(false, &shop);
    EXPECT_EQ(panel->shownView, IncidentInfo::View::onsite);
    shop.RemoveCamera(&camera);

    // The map marker carries the glow, hidden until selected.
    engine::Handle<engine::GameObject> marker = SceneMarkerTemplate::Spawn(nullptr);
    engine::Transform* root = marker->transform();
    engine::GameObject* markerGlow = nullptr;
    for (int i = 0; i < root->childCount(); ++i)
        if (root->GetChild(i)->gameObject()->name == SceneMarkerTemplate::kGlowName) markerGlow = root->GetChild(i)->gameObject();
    ASSERT_NE(markerGlow, nullptr);
    EXPECT_FALSE(markerGlow->activeSelf());
    marker->GetComponent<Scene>()->SetActivitySelection(true);
    EXPECT_TRUE(markerGlow->activeSelf());
}

// Gives the district a unit of a chosen service and nothing else. The test registers plain
// pointers to such units, so they must stay alive until they are unregistered.
struct DistrictUnit : IDistrictUnit {
    explicit DistrictUnit(ManagementObject::ObjectType type) : type(type) {}
    int32_t SquadType() const override { return static_cast<int32_t>(type); }
    ManagementObject::ObjectType type;
};

// An incident as the district counts it. The flag decides which figure it adds to: reached ones
// are interventions, the others are emergencies.
struct DistrictScene : IDistrictScene {
    explicit DistrictScene(bool reached) : reached(reached) {}
    std::string SceneName() const override { return "scene"; }
    engine::Event<>& PlayerReacted() override { return reactedEvent; }
    bool HasPlayerReacted() const override { return reached; }
    bool reached;
    engine::Event<> reactedEvent;
};

// A district's figures; the view follows the last district shown, and moves
// when another is shown; a rolling call keeps the panel on its incident.
TEST_F(IncidentPanel, TheDistrictViewShowsTheFiguresOfTheLastDistrictShown) {
    auto district = [](const std::string& name) {
        District* d = engine::GameObject::Create(name)->AddComponent<District>();
        d->DistrictBounds = std::make_shared<DistrictBounds>();
        d->DistrictBounds->SetName(name);
        return d;
    };
    District* monaco = district("Monaco-Ville");
    monaco->SelectionArea = Polygon::PolygonWithPoints({{0, 0}, {2, 0}, {2, 1}, {0, 1}});
    District* fontvieille = district("Fontvieille");
    // Five scenes, two of them reached, give the figures 5 incidents, 2 interventions and 3
    // emergencies. One police and one fire unit give 1, 1 and 0.
    DistrictScene scenes[] = {DistrictScene(true), DistrictScene(true), DistrictScene(false), DistrictScene(false),
                              DistrictScene(false)};
    for (DistrictScene& s : scenes) monaco->RegisterScene(&s);
    DistrictUnit police(ManagementObject::ObjectType::POLICE), fire(ManagementObject::ObjectType::FIRE);
    monaco->RegisterUnit(&police);
    monaco->RegisterUnit(&fire);

    panel->ShowDistrictInfo(*monaco);
    DistrictInfo& view = *panel->districtInfo;
    EXPECT_TRUE(panel->IsShown());
    EXPECT_EQ(panel->shownView, IncidentInfo::View::district);
    EXPECT_TRUE(panel->districtView->activeSelf());
    EXPECT_FALSE(panel->ignoreButtonContainer->activeSelf());
    EXPECT_EQ(view.districtName->text, "Monaco-Ville");
    EXPECT_EQ(std::make_tuple(view.incidentNumber->text, view.interventionNumber->text, view.emergencyNumber->text),
              std::make_tuple("5", "2", "3"));
    EXPECT_EQ(std::make_tuple(view.policeSquadNumber->text, view.fireSquadNumber->text, view.medicalSquadNumber->text),
              std::make_tuple("1", "1", "0"));
    EXPECT_EQ(view.dispatcherName->text, GameStateServices::Text("text.descriptions.noDispatcherAssigned"));
    ASSERT_TRUE(view.distictRawImage->sprite) << "the picture drawn from the district's area";

    // A unit entering redraws it; once another district is shown, the first
    // one's changes no longer do.
    DistrictUnit medic(ManagementObject::ObjectType::MEDICAL);
    // No second ShowDistrictInfo follows: the view redraws from the district's own change.
    monaco->RegisterUnit(&medic);
    EXPECT_EQ(view.medicalSquadNumber->text, "1");
    panel->ShowDistrictInfo(*fontvieille);
    EXPECT_EQ(view.districtName->text, "Fontvieille");
    EXPECT_EQ(view.incidentNumber->text, "0");
    EXPECT_FALSE(view.distictRawImage->sprite) << "a district without an area has no picture";
    // A view still following the first district would redraw itself with that one's name and
    // figures here.
    monaco->UnregisterUnit(&medic);
    EXPECT_EQ(view.districtName->text, "Fontvieille");
    EXPECT_TRUE(view.Follows(*fontvieille));
    EXPECT_FALSE(view.Follows(*monaco));

    // While a call rolls the district view does not open.
    FakeIncident brawl = MakeIncident("c_bar_brawl", true);
    Scene& bar = brawl.AddScene("bar", 1, "Bar brawl");
    auto call = brawl.MakeCall(bar.incidentScene);
    Rolling(call);
    panel->ScrollIn(true);
    ASSERT_EQ(panel->shownView, IncidentInfo::View::dialogue);
    // Refused because a call rolls. Both the view and the district name have to stay, so the
    // district view was not even filled behind the dialogue.
    panel->ShowDistrictInfo(*monaco);
    EXPECT_EQ(panel->shownView, IncidentInfo::View::dialogue);
    EXPECT_EQ(view.districtName->text, "Fontvieille");
    // The call ends before the scenes and units are unregistered. They are locals of this test, so
    // the district must let go of its pointers to them.
    window->currentConv.reset();
    call->rolling = false;
    for (DistrictScene& s : scenes) monaco->UnregisterScene(&s);
    monaco->UnregisterUnit(&police);
    monaco->UnregisterUnit(&fire);
}

// A district's merged tag opens its view; its "add dispatcher" part opens the
// dispatcher list only once dispatchers are unlocked (until then its hover
// tooltip says it is not available yet); a listed dispatcher
// takes the district (name and remove button shown, back on the figures) and
// the remove button lets it go again.
TEST_F(IncidentPanel, TheMergedTagOpensTheDistrictViewWhereItsDispatcherIsChosenOrRemoved) {
    CallsModelServicesSwap model;
    auto game = std::make_shared<LevelData>();
    game->progressData = std::make_shared<ProgressData>();
    // The provider shares ownership of the level data through its capture, which is why the last
    // line of the test replaces it.
    LevelDataHelper::levelDataProvider() = [game] { return game; };
    for (const char* name : {"Ada Lovelace", "Grace Hopper"}) {
        auto person = std::make_shared<Dispatcher>();
        person->appearance = std::make_shared<PersonDetails>();
        person->appearance->fullName = name;
        game->dispatchers.push_back(person);
    }
    // The second dispatcher gets the photo and the hat and is the one picked later, so a mix-up
    // with the first row would show in the pictures.
    const auto hopper = game->dispatchers[1]->appearance;
    hopper->photo = std::make_shared<engine::Sprite>();
    hopper->hat = std::make_shared<engine::Sprite>();
    engine::Handle<engine::GameObject> districtObject = engine::GameObject::Create("Larvotto");
    District* larvotto = districtObject->AddComponent<District>();
    larvotto->DistrictBounds = std::make_shared<DistrictBounds>();
    larvotto->DistrictBounds->SetName("Larvotto");
    engine::Handle<engine::GameObject> areaObject = engine::GameObject::Create("City");
    CityArea* area = areaObject->AddComponent<CityArea>();
    // Merging works on the districts listed in the area, so the district has to be added before
    // the first Toggle.
    area->Districts.push_back(engine::Handle<District>(larvotto));
    // Made on the district's object at the first merge, shown only while merged.
    MergedSceneTags::Toggle(*area, true);
    engine::GameObject* tagObject = nullptr;
    for (engine::Transform* child : districtObject->transform()->children())
        if (child->gameObject()->name == "MergedSceneTag") tagObject = child->gameObject();
    ASSERT_TRUE(tagObject);
    auto* tag = tagObject->GetComponent<MergedSceneTag>();
    ASSERT_TRUE(tag);
    auto* add = tagObject->GetComponentInChildren<MergedSceneTagAddDispatcher>();
    ASSERT_TRUE(add);
    MergedSceneTags::Toggle(*area, false);
    EXPECT_FALSE(tagObject->activeSelf());
    MergedSceneTags::Toggle(*area, true);
    EXPECT_TRUE(tagObject->activeSelf());
    // Toggled on, off and on again, yet there is one child: the first tag is hidden and reused,
    // not made anew.
    EXPECT_EQ(districtObject->transform()->childCount(), 1) << "one tag per district";
    DistrictInfo& view = *panel->districtInfo;

    add->LeftMouseButtonClick();
    EXPECT_FALSE(panel->IsShown()) << "dispatchers are locked: the part does nothing";
    // The tag itself opens the figures even while dispatchers are locked; the lock holds back the
    // add part and the dispatcher section.
    tag->LeftMouseButtonClick();
    ASSERT_EQ(panel->shownView, IncidentInfo::View::district);
    EXPECT_EQ(view.districtName->text, "Larvotto");
    EXPECT_FALSE(view.ListShown());
    EXPECT_FALSE(view.removeDispatcher->activeSelf()) << "no dispatcher to remove";
    EXPECT_FALSE(view.dispatcher->activeSelf()) << "the dispatcher section waits for the unlock";

    // While locked the part says so under the pointer, until the unlock.
    struct RecordingWindow : ITooltipWindow {
        std::vector<std::pair<std::string, const void*>> shown;
        std::vector<const void*> hidden;
        // Keeps the owner with each text, so the test can tell that a tooltip was opened by the
        // add part and not by something else.
        void Show(const std::string&, const TooltipText& body, engine::Vector2, const void* owner) override {
            shown.emplace_back(body.text, owner);
        }
        void Hide(const void* owner) override { hidden.push_back(owner); }
    } tooltips;
    {
        // The recorder replaces the tooltip window within this block. It is declared outside, so
        // it outlives the swap.
        SeamSwap window(TooltipTrigger::window, &tooltips);
        add->MouseOver();
        ASSERT_EQ(tooltips.shown.size(), 1u);
        EXPECT_EQ(tooltips.shown[0].first, GameStateServices::Text("text.descriptions.NOT AVAILABLE YET"));
        EXPECT_EQ(tooltips.shown[0].second, add);
        add->MouseOut();
        // Counts the hides of this owner alone, as others may hide their tooltips in the same
        // window.
        EXPECT_EQ(std::count(tooltips.hidden.begin(), tooltips.hidden.end(), add), 1);
        add->MouseOver();
        // Comes while the pointer is still over the part, so the second hide is caused by the
        // unlock and not by a MouseOut.
        game->progressData->Unlock(ProgressUnlocks::Dispatchers);
        EXPECT_EQ(std::count(tooltips.hidden.begin(), tooltips.hidden.end(), add), 2) << "the unlock closes an open one";
        // The two entries in shown are from the two visits made while locked; this third visit
        // must not add one.
        add->MouseOver();
        EXPECT_EQ(tooltips.shown.size(), 2u) << "no tooltip once dispatchers are unlocked";
    }
    add->LeftMouseButtonClick();
    ASSERT_TRUE(view.ListShown());
    EXPECT_FALSE(view.districtInfoGO->activeSelf());
    ASSERT_EQ(view.dispatcherList->children().size(), 2u) << "one row per hired dispatcher";
    // The cast yields null if the row is of another type, and the next line stops the test before
    // it is used.
    auto* second = dynamic_cast<DispatcherLabel*>(view.dispatcherList->children()[1].get());
    ASSERT_TRUE(second && second->button);
    second->button->Press();
    EXPECT_FALSE(view.ListShown()) << "a choice returns to the figures";
    EXPECT_EQ(view.dispatcherName->text, "Grace Hopper");
    // Her photo under her hat, as her row and her tag on the map show her.
    EXPECT_EQ(view.dispatcherPhoto->sprite, hopper->photo);
    PersonImage* portrait = view.dispatcherPortrait.Portrait();
    ASSERT_TRUE(portrait && portrait->HatImage);
    EXPECT_TRUE(portrait->activeSelf());
    EXPECT_EQ(portrait->HatImage->sprite, hopper->hat);
    EXPECT_TRUE(view.removeDispatcher->activeSelf());
    // Checks the dispatcher's side of the assignment; the name above comes from the district's
    // view of it.
    EXPECT_TRUE(game->dispatchers[1]->HoldsDistrict(*larvotto));

    // Has to undo the whole choice: the district's dispatcher, the button itself, the photo and
    // the portrait, and the name falls back to the text for none.
    view.removeDispatcher->Press();
    EXPECT_FALSE(larvotto->DistrictDispatcher);
    EXPECT_FALSE(view.removeDispatcher->activeSelf());
    EXPECT_FALSE(view.dispatcherPhoto->activeSelf());
    EXPECT_FALSE(portrait->activeSelf());
    EXPECT_EQ(view.dispatcherName->text, GameStateServices::Text("text.descriptions.noDispatcherAssigned"));

    engine::Destroy(areaObject.Get());
    engine::Destroy(districtObject.Get());
    // Releases the level data captured by the earlier provider; from here on it answers null.
    LevelDataHelper::levelDataProvider() = [] { return std::shared_ptr<LevelData>(); };
}

// The tag draws its district's figures over the map and follows them: the
// scene count, a counter per service only while it has units (the shown ones
// side by side), the dispatcher's face with its photo, the bubble for 5 s
// after the last message; all hidden once the scenes are no longer merged.
TEST_F(IncidentPanel, TheMergedTagsFiguresFollowItsDistrictAndHideWhenUnmerged) {
    // The figures are placed on the screen through the game camera, so it has to exist before the
    // tags are merged.
    engine::Handle<engine::GameObject> cameraObject = TopDownGameCamera();
    CallsModelServicesSwap model;
    auto game = std::make_shared<LevelData>();
    game->progressData = std::make_shared<ProgressData>();
    LevelDataHelper::levelDataProvider() = [game] { return game; };
    auto person = std::make_shared<Dispatcher>();
    person->appearance = std::make_shared<PersonDetails>();
    person->appearance->photo = std::make_shared<engine::Sprite>();
    game->dispatchers.push_back(person);

    engine::Handle<engine::GameObject> districtObject = engine::GameObject::Create("Larvotto");
    District* larvotto = districtObject->AddComponent<District>();
    larvotto->DistrictBounds = std::make_shared<DistrictBounds>();
    engine::Handle<engine::GameObject> areaObject = engine::GameObject::Create("City");
    CityArea* area = areaObject->AddComponent<CityArea>();
    area->Districts.push_back(engine::Handle<District>(larvotto));
    DistrictScene scenes[] = {DistrictScene(true), DistrictScene(false), DistrictScene(false)};
    // The third scene is held back, so that the count can later rise from 2 to 3 under a tag that
    // already exists.
    larvotto->RegisterScene(&scenes[0]);
    larvotto->RegisterScene(&scenes[1]);
    // Two fire units show that a counter adds up its units. The army unit has no counter among the
    // figures read below and must not raise any of them.
    DistrictUnit police(ManagementObject::ObjectType::POLICE), fire1(ManagementObject::ObjectType::FIRE),
        fire2(ManagementObject::ObjectType::FIRE), army(ManagementObject::ObjectType::ARMY);
    for (DistrictUnit* unit : {&police, &fire1, &fire2, &army}) larvotto->RegisterUnit(unit);

    MergedSceneTags::Toggle(*area, true);
    auto* tag = districtObject->GetComponentInChildren<MergedSceneTag>();
    ASSERT_TRUE(tag);
    engine::Engine::Frame();
    // A figure that is not shown reads as the word hidden, so its visibility and its number can be
    // compared in one list.
    auto text = [](const MapScreenText& t) { return t.Shown() ? t.text->text : std::string("hidden"); };
    auto figures = [&] {
        return std::vector<std::string>{text(tag->sceneCounter), text(tag->policeCounter), text(tag->medicCounter),
                                        text(tag->fireCounter)};
    };
    EXPECT_EQ(figures(), (std::vector<std::string>{"2", "1", "hidden", "2"})) << "the figures at the first merge";
    EXPECT_FALSE(tag->face.Shown()) << "no dispatcher, no face";
    // The place of the fire counter while the police counter stands before it. The later check
    // needs this value to grow, so a counter that left a gap for the missing police would fail.
    const float secondSlot = tag->fireCounter.panel->pivot.x;

    // Changes the district without another Toggle: the tag has to follow by itself by the next
    // frame.
    larvotto->RegisterScene(&scenes[2]);
    larvotto->UnregisterUnit(&police);
    engine::Engine::Frame();
    EXPECT_EQ(figures(), (std::vector<std::string>{"3", "hidden", "hidden", "2"}));
    EXPECT_GT(tag->fireCounter.panel->pivot.x, secondSlot) << "the fire counter takes the police one's slot";

    // Assigned from the dispatcher's side, with no click on the tag or the panel, and the face
    // still has to appear.
    person->AssignToArea(larvotto->SharedHandle());
    engine::Engine::Frame();
    ASSERT_TRUE(tag->face.Shown());
    EXPECT_EQ(tag->face.panel->sprite, person->appearance->photo);

    // Two messages 3 s apart: the second shows until 5 s after it.
    auto run = [](float seconds) {
        // Counts 60 frames to a second; the added half rounds to the nearest frame, so 4.5 s
        // become 270.
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) engine::Engine::Frame();
    };
    EXPECT_TRUE(larvotto->ShowMessage("rvoice_first"));
    run(3);
    EXPECT_TRUE(larvotto->ShowMessage("rvoice_second"));
    // This stops 7.5 s after the first message and 4.5 s after the second. A bubble timed from the
    // first would have closed at 5 s; timed from the second it closes at 8 s, so it is gone after
    // one more second.
    run(4.5f);
    EXPECT_EQ(text(tag->bubble), GameStateServices::Text("text.radio.rvoice_second_short"));
    run(1);
    EXPECT_FALSE(tag->bubble.Shown());

    larvotto->RemoveDispatcher(true);
    engine::Engine::Frame();
    EXPECT_FALSE(tag->face.Shown()) << "removing the dispatcher hides the face";

    // The pointer over the tag lights its glow.
    tag->MouseOver();
    EXPECT_TRUE(tag->glow->activeSelf());
    tag->MouseOut();
    EXPECT_FALSE(tag->glow->activeSelf());

    // The bubble is open when the tag is hidden. Just two frames pass before the last check, far
    // less than 5 s, so its absence there comes from the hiding and not from its time running out.
    EXPECT_TRUE(larvotto->ShowMessage("rvoice_first"));
    MergedSceneTags::Toggle(*area, false);
    engine::Engine::Frame();
    for (const MapScreenText* t : {&tag->sceneCounter, &tag->fireCounter, &tag->bubble})
        EXPECT_FALSE(t->Shown()) << "unmerged, no figure shows";
    // A return of false tells the caller that the tag did not take the message.
    EXPECT_FALSE(larvotto->ShowMessage("rvoice_first")) << "the radio uses the district's own bubble";
    MergedSceneTags::Toggle(*area, true);
    engine::Engine::Frame();
    EXPECT_EQ(text(tag->sceneCounter), "3");
    EXPECT_FALSE(tag->bubble.Shown()) << "hiding the tag ends its bubble";

    for (DistrictScene& scene : scenes) larvotto->UnregisterScene(&scene);
    // The police unit is missing from this list because it was unregistered earlier in the test.
    for (DistrictUnit* unit : {&fire1, &fire2, &army}) larvotto->UnregisterUnit(unit);
    engine::Destroy(areaObject.Get());
    engine::Destroy(districtObject.Get());
    engine::Destroy(cameraObject.Get());
    engine::Engine::Frame();
    LevelDataHelper::levelDataProvider() = [] { return std::shared_ptr<LevelData>(); };
}

// Two tags close together: the one further along x draws over the other,
// its plate and every figure of it, whichever district merged first; the
// figures sort with the plates, so the upper plate covers the lower tag's;
// the upper tag's figures stand on the lower one's rather than over them.
TEST_F(IncidentPanel, OverlappingMergedTagsDrawTheirPlatesAndFiguresInShiftOrder) {
    engine::Handle<engine::GameObject> cameraObject = TopDownGameCamera();
    CallsModelServicesSwap model;

    engine::Handle<engine::GameObject> areaObject = engine::GameObject::Create("City");
    CityArea* area = areaObject->AddComponent<CityArea>();
    struct Place {
        const char* name;
        float x;
        engine::Handle<engine::GameObject> object;
        District* district = nullptr;
    };
    // The east one merges first, so first shown is not the order drawn.
    Place places[] = {{"East", 0.05f, {}}, {"West", 0.02f, {}}};
    DistrictUnit police(ManagementObject::ObjectType::POLICE), fire(ManagementObject::ObjectType::FIRE),
        westFire(ManagementObject::ObjectType::FIRE);
    for (Place& place : places) {
        place.object = engine::GameObject::Create(place.name);
        place.object->transform()->SetPosition({place.x, 0, 0});
        place.district = place.object->AddComponent<District>();
        place.district->DistrictBounds = std::make_shared<DistrictBounds>();
        area->Districts.push_back(engine::Handle<District>(place.district));
    }
    for (DistrictUnit* unit : {&police, &fire}) places[0].district->RegisterUnit(unit);
    // The west tag gets a fire unit of its own, so both tags have a fire counter while the east
    // one alone has police.
    places[1].district->RegisterUnit(&westFire);

    MergedSceneTags::Toggle(*area, true);
    engine::Engine::Frame();
    MergedSceneTag* east = places[0].object->GetComponentInChildren<MergedSceneTag>();
    MergedSceneTag* west = places[1].object->GetComponentInChildren<MergedSceneTag>();
    ASSERT_TRUE(east && west);
    // The plates and the lifting are compared on the basis of this order, so the test stops if the
    // shifts do not differ as intended.
    ASSERT_LT(west->sortingShift, east->sortingShift);
    EXPECT_LT((*west->gameObject()->GetComponent<engine::MeshRendererComponent>())->sortingOrder,
              (*east->gameObject()->GetComponent<engine::MeshRendererComponent>())->sortingOrder)
        << "the east plate over the west one";
    // Their figures would stand on each other: the east ones stand on the
    // west ones, every count in sight.
    EXPECT_EQ(west->Lift(), 0) << "the lower sorted tag keeps its point";
    EXPECT_GT(east->Lift(), 0);
    // Compares each of the three east figures with both west ones, six pairs in all. A pair passes
    // if the east rectangle lies wholly above the west one or if the two are apart sideways;
    // touching edges count as apart.
    for (const MapScreenText* figure : {&east->sceneCounter, &east->policeCounter, &east->fireCounter})
        for (const MapScreenText* under : {&west->sceneCounter, &west->fireCounter}) {
            const engine::Rect a = figure->panel->canvasRect(), b = under->panel->canvasRect();
            EXPECT_TRUE(a.y >= b.yMax() || a.xMax() <= b.x || b.xMax() <= a.x) << "an east figure on a west one";
        }

    // The map drawn through the game camera: each draw that holds a plate's
    // or a counter's colour, first to last; of two in one colour the west
    // one lies further left.
    engine::testing::RecordingDevice device;
    engine::MainRenderScene().RenderCamera(device, *CameraManager::instance()->GameCamera()->Cam());
    struct Drawn {
        std::size_t index;
        float left, right, middle;
    };
    // Finds the draws with vertices of one colour, give or take 1 per channel, and measures how
    // far those vertices reach in x. With no match left stays above right and the draw is skipped.
    // Sorting by the middle puts the west tag at index 0.
    auto drawsIn = [&device](engine::Color32 colour) {
        std::vector<Drawn> found;
        for (std::size_t i = 0; i < device.draws.size(); ++i) {
            float left = 1e9f, right = -1e9f;
            for (const engine::DeviceVertex& v : device.draws[i].vertices)
                if (std::abs(v.color.r - colour.r) <= 1 && std::abs(v.color.g - colour.g) <= 1 &&
                    std::abs(v.color.b - colour.b) <= 1 && std::abs(v.color.a - colour.a) <= 1)
                    left = std::min(left, v.x), right = std::max(right, v.x);
            if (left <= right) found.push_back({i, left, right, (left + right) / 2});
        }
        std::sort(found.begin(), found.end(), [](const Drawn& a, const Drawn& b) { return a.middle < b.middle; });
        return found;
    };
    // Plate and scene counter share their red, green and blue and differ in alpha, 230 against
    // 242, so the tolerance of 1 keeps them apart.
    const std::vector<Drawn> plates = drawsIn({31, 77, 158, 230}), scenes = drawsIn({31, 77, 158, 242}),
                             fires = drawsIn({217, 51, 38, 242}), polices = drawsIn({38, 89, 217, 242});
    // A draw holding both plates would be found once, so a size of 2 also shows that the tags were
    // drawn separately. The indices used below rely on these sizes.
    ASSERT_EQ(plates.size(), 2u);
    ASSERT_EQ(scenes.size(), 2u) << "each tag's scene count drawn with the map";
    ASSERT_EQ(fires.size(), 2u) << "each tag's fire counter drawn with the map";
    ASSERT_EQ(polices.size(), 1u);
    const Drawn &westPlate = plates[0], &eastPlate = plates[1];
    // Without a real overlap the order would mean nothing on screen, so this is checked before the
    // order is.
    ASSERT_LT(eastPlate.left, fires[0].right) << "the east plate lies over the west fire counter";
    // Together the two loops ask for this order: west plate, west figures, east plate, east
    // figures. Drawing all plates first and all figures after them would fail, as the west figures
    // would then show through the east plate.
    for (const Drawn& west : {scenes[0], fires[0]}) {
        EXPECT_LT(westPlate.index, west.index) << "a west figure under its own plate";
        EXPECT_LT(west.index, eastPlate.index) << "a west figure over the east plate";
    }
    for (const Drawn& east : {scenes[1], fires[1], polices[0]})
        EXPECT_LT(eastPlate.index, east.index) << "an east figure under its own plate";

    for (DistrictUnit* unit : {&police, &fire}) places[0].district->UnregisterUnit(unit);
    places[1].district->UnregisterUnit(&westFire);
    engine::Destroy(areaObject.Get());
    for (Place& place : places) engine::Destroy(place.object.Get());
    engine::Destroy(cameraObject.Get());
    engine::Engine::Frame();
}

// Renderers further along x or z sort over their neighbours'.
// The area fills its square north up, the shorter side centred, with clear
// pixels outside it (an L: the notch stays clear).
class DistrictPicture : public engine::testing::EngineFixture {};

TEST_F(DistrictPicture, FillsTheDistrictsAreaCentredInItsSquare) {
    engine::GameObject* object = engine::GameObject::Create("L district").Get();
    District* district = object->AddComponent<District>();
    EXPECT_FALSE(DistrictInfo::PictureOf(*district)) << "no area, no picture";
    // 4 wide, 2 high; the top right quarter cut out.
    district->SelectionArea = Polygon::PolygonWithPoints({{0, 0}, {4, 0}, {4, 1}, {2, 1}, {2, 2}, {0, 2}});
    std::shared_ptr<engine::Sprite> picture = DistrictInfo::PictureOf(*district);
    ASSERT_TRUE(picture);
    auto* texture = dynamic_cast<engine::Texture2D*>(picture->texture.get());
    ASSERT_TRUE(texture);
    constexpr int n = DistrictInfo::kPictureSize;
    ASSERT_EQ(texture->width(), n);
    // Takes fractions of the picture, measured from the bottom left, so the cases do not depend on
    // kPictureSize. An alpha above 0 counts as filled.
    auto filled = [&](float fx, float fy) {
        return texture->GetPixel(static_cast<int>(fx * n), static_cast<int>(fy * n)).a > 0;
    };
    struct Case {
        const char* where;
        float x, y;
        bool filled;
    };
    // Traced back to the area, (0.9, 0.7) is x 3.6 and y (0.7 - 0.25) * 4 = 1.8, inside the notch,
    // while (0.9, 0.3) is y 0.2 and filled. A picture drawn upside down would swap these two. The
    // points at 0.1 and 0.9 in the middle column fall outside the band.
    const Case cases[] = {
        {"bottom left", 0.1f, 0.3f, true},  {"bottom right", 0.9f, 0.3f, true}, {"top left", 0.1f, 0.7f, true},
        {"the notch", 0.9f, 0.7f, false},   {"below the area", 0.5f, 0.1f, false},
        {"above the area", 0.5f, 0.9f, false},
    };
    for (const Case& c : cases) EXPECT_EQ(filled(c.x, c.y), c.filled) << c.where;
    engine::Destroy(object);
}

TEST(MergedSceneTagSorting, ShiftsByTheTagsPosition) {
    // The cases fit 100 steps per unit of x and 10 per unit of z, each rounded down before they
    // are added: 1234 - 33 = 1201, and -2 + 1 = -1. Cutting towards zero would give 1202 and 0
    // instead. The height does not count, as the 5 in the second case shows.
    const struct {
        engine::Vector3 at;
        int shift;
    } cases[] = {{{12.345f, 0, -3.21f}, 1201}, {{0, 5, 0}, 0}, {{-0.011f, 0, 0.15f}, -1}};
    for (const auto& c : cases) EXPECT_EQ(MergedSceneTag::SortingShift(c.at), c.shift) << c.at.x << "," << c.at.z;
}

// The side panels close each other through their own closing: in landscape
// the incidents list and this panel share a side, in portrait one is open.
TEST_F(IncidentPanel, OpeningThePanelClosesTheSidePanelsSharingItsPlace) {
    // Static, so the closers outlive the test's locals, while the swap on the next line puts them
    // in place for this test.
    static InGameUIUnitPanels closers;
    SeamSwap panels(InGameUIServices::panels, &closers);
    // A reference into the shared config: writing to it changes the setting for the whole program,
    // so the old value is kept and put back at the end.
    int32_t& orientation = Config::instance().playerConfig.options.graphics.screenOrientation;
    const int32_t before = orientation;
    FakeIncident theft = MakeIncident("rep_car_theft");
    Scene& car = theft.AddScene("car", 1, "Stolen car");
    IncidentsList& incidents = *ui->incidentsList;
    UnitsList& units = *ui->unitsList;
    // Orientation 3 is landscape, where the units list may stay open beside the panel; 1 is
    // portrait, where either list has to close.
    const struct {
        int32_t orientation;
        bool unitsListOpen;  // else the incidents list
        bool stays;
    } kCases[] = {{3, false, false}, {3, true, true}, {1, false, false}, {1, true, false}};
    for (const auto& c : kCases) {
        orientation = c.orientation;
        // Each case starts with the panel and both lists closed. OpenCloseList is a toggle, so
        // IsShown is asked first; called blindly it would open a closed list.
        panel->closeButton->Press();
        if (incidents.IsShown()) incidents.OpenCloseList();
        if (units.IsShown()) units.OpenCloseList();
        if (c.unitsListOpen)
            units.OpenCloseList();
        else
            incidents.OpenCloseList();
        panel->ShowSceneInfo(false, &car);
        EXPECT_TRUE(panel->IsShown());
        EXPECT_EQ(c.unitsListOpen ? units.IsShown() : incidents.IsShown(), c.stays)
            << "orientation " << c.orientation << (c.unitsListOpen ? " units list" : " incidents list");
    }
    // And the other way: the incidents list opening closes this panel.
    orientation = 3;
    // The panel is still open from the last case. The list is closed first if need be, so that the
    // next call is surely an opening.
    if (incidents.IsShown()) incidents.OpenCloseList();
    incidents.OpenCloseList();
    EXPECT_TRUE(incidents.IsShown());
    EXPECT_FALSE(panel->IsShown());
    orientation = before;
}

}  // namespace
