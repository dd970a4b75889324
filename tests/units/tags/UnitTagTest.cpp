/*
 * Builds units with their tags and checks how the tags answer to holding, dragging, releasing,
 * clicking, hovering, status changes, fading and minimising. FakeScreens records what a tag asks
 * of the screens, and path searches are collected in a list, so a test decides through Answer when
 * a search ends and with which points. Time is counted in frames of 1/60 s: HoldFrames runs a
 * frame and then the held step, RunFrames runs frames alone. Two further tests need no fixture and
 * check the status icon table and the packaged pictures and texts.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <algorithm>

#include "model/duty/Order.h"
#include "app/state/LEManager.h"
#include "city/area/District.h"
#include "city/view/SelectionManager.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Paths.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/core/testing/SeamSwap.h"
#include "engine/log/Log.h"
#include "engine/path/Path.h"
#include "engine/path/Seeker.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "city/view/ViewData.h"
#include "mapdata/roads/Navigation.h"
#include "model/duty/GameManager.h"
#include "tests/units/SceneTestSupport.h"
#include "units/movement/AirTasks.h"
#include "units/movement/MapMoveTask.h"
#include "units/orders/OrderGate.h"
#include "units/scene/SolveSceneTask.h"
#include "units/scene/TransportToPOITask.h"
#include "units/tags/TagStacker.h"
#include "units/tags/UnitDeployButton.h"
#include "units/tags/UnitStatusIcon.h"
#include "units/tags/UnitStatusDisplay.h"
#include "units/tags/UnitGroupDisplay.h"
#include "units/tags/UnitTag.h"
#include "units/unit/UnitStates.h"
#include "units/tasks/OrderTasks.h"

namespace {

using unitstest::FakeScene;

// Records what the tag asks of the screens above it.
class FakeScreens : public IUnitTagScreens {
public:
    std::vector<UnitTooltipContent> tooltips;
    // Counts openings, while enables keeps each switch of the trigger in order, so that a test can
    // see its first state.
    int shown = 0;
    std::vector<bool> enables;
    bool panels = false;
    std::vector<std::shared_ptr<Squad>> managementClicks;
    void SetupTooltip(UnitTag&, const UnitTooltipContent& content) override { tooltips.push_back(content); }
    void EnableTooltip(UnitTag&, bool enabled) override { enables.push_back(enabled); }
    void ShowTooltip(UnitTag&) override { ++shown; }
    std::vector<std::string> statusShown;
    int statusHidden = 0;
    // As the duty screen's trigger does: nothing opens while the unit blocks the pointer.
    void ShowStatusTooltip(UnitTag& tag, const std::string& name) override {
        if (tag.unit && !tag.unit->statusTooltipBlocked) statusShown.push_back(name);
    }
    void HideStatusTooltip(UnitTag&) override { ++statusHidden; }
    // One picture per status, made when first asked for.
    std::map<UnitStatusType, std::shared_ptr<engine::Sprite>> statusIcons;
    // Later calls for a status return the same object, so tests can compare pictures by pointer
    // with the entry in statusIcons.
    std::shared_ptr<engine::Sprite> StatusIcon(UnitStatusType status) override {
        auto& icon = statusIcons[status];
        if (!icon) icon = std::make_shared<engine::Sprite>();
        return icon;
    }
    std::vector<UnitGroupDisplay*> nameLabels;
    void SetupNameLabel(UnitGroupDisplay& label) override { nameLabels.push_back(&label); }
    bool ManagementPanelsShown() const override { return panels; }
    void ManagementSquadClicked(const std::shared_ptr<Squad>& squad) override { managementClicks.push_back(squad); }
};

// A scene's tag under the pointer at a release.
class SceneTagClickable : public IClickable, public IUnitSceneTag {
public:
    // Set by the test; this is the scene a release over this tag is meant to reach. The mouse
    // handlers do nothing, so the release alone has an effect.
    IUnitScene* scene = nullptr;
    void LeftMouseButtonClick() override {}
    void RightMouseButtonClick() override {}
    void MouseOver() override {}
    void MouseOut() override {}
    float GetOrder() const override { return 0; }
    IUnitScene* TaggedScene() override { return scene; }
};

// Keeps the list of squads from every interaction and gives them no orders, so a test can count
// the calls that reached the scene.
class RecordingScene : public FakeScene {
public:
    std::vector<std::vector<ISquadUnit*>> interactions;
    int kind = 0;
    int sceneType() const override { return kind; }
    void InteractBySquads(const std::vector<ISquadUnit*>& squads) override { interactions.push_back(squads); }
};

// Called before each test, while the catalogue keeps its entries, so an id already present is
// skipped instead of added twice. The three types differ in service, seats and water, which decide
// the colour and the extra lines of the tooltip.
void RegisterTagVehicles() {
    unitstest::RegisterVehicles();
    GameContent& c = GameContent::instance();
    struct V {
        const char* id;
        ManagementObject::ObjectType type;
        int seats;
        float water;
    };
    for (V v : {V{"tv_tag_none", ManagementObject::ObjectType::NONE, 0, 0},
                V{"tv_tag_army", ManagementObject::ObjectType::ARMY, 4, 0},
                V{"tv_tag_fire", ManagementObject::ObjectType::FIRE, 0, 30}}) {
        bool known = false;
        // The catalogue may hold null entries, which are stepped over.
        for (auto& existing : c.allTypeVehicle) known = known || (existing && existing->Id == v.id);
        if (known) continue;
        auto type = std::make_shared<VehicleType>();
        type->Id = v.id;
        type->Terrain = "road";
        type->Type = v.type;
        type->MaxSpeed = 120;
        type->Acceleration = 10;
        type->TransportSeats = v.seats;
        type->WaterCapacity = v.water;
        c.allTypeVehicle.push_back(type);
    }
}

class UnitTagTest : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The packaged pictures of the tag.
        ASSERT_TRUE(engine::Paths::Configure(::testing::TempDir() + "tag_user", CONTROLROOM_DATA_DIR));
        RegisterTagVehicles();
        Orders::Gate() = &OrderGate::Issue;
        // The tag reads its screens through this global pointer, so it has to be set before a tag
        // is built.
        UnitTagServices::screens = &screens;
        // Searches are caught instead of run. A test can answer them late, out of order or not at
        // all, by their index in requests.
        engine::Seeker::RequestEntry() = [this](std::shared_ptr<engine::Path> p, bool, bool) { requests.push_back(p); };
        manager = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
        manager->SetGameMode(GameManager::GameMode::DUTY);
    }
    void TearDown() override {
        // The gate, the search entry and the scene hook are global. The search entry captures this
        // fixture and the scene hook may capture a test's local variables, so they are cleared
        // before those are gone.
        Orders::Gate() = nullptr;
        engine::Seeker::RequestEntry() = nullptr;
        Unit::hooks.scenes = nullptr;
        EngineFixture::TearDown();
        engine::Paths::Reset();
    }
    SeamSwap<decltype(UnitTagServices::screens)> keptScreens_{UnitTagServices::screens};
    // A unit with its tag as the unit templates build it.
    template <class Kind = GroundFollower>
    UnitTag* MakeTagged(const std::string& vehicle, engine::Vector3 at = {}) {
        // Kind chooses the class of the unit: a ground unit by default, AirFollower for a
        // helicopter, or a unit class of the test's own.
        Kind* unit = units.Make<Kind>(vehicle, at);
        engine::GameObject* stacker = engine::GameObject::Create("TagStacker", unit->transform()).Get();
        engine::GameObject* tagObject = engine::GameObject::Create("UnitTag", stacker->transform()).Get();
        UnitTag* tag = UnitTag::Build(*tagObject);
        // The stacker is attached before the frame that runs the tag's start, so the start already
        // finds it in place.
        tag->tagStacker = TagStacker::AddTo(*stacker, tagObject->transform());
        RunFrames(1);  // the tag's start
        return tag;
    }
    // One frame, then the tag's held step of that frame.
    void HoldFrames(UnitTag& tag, int n, bool onTag) {
        for (int i = 0; i < n; ++i) {
            engine::Engine::Frame();
            if (onTag)
                tag.LeftMouseButtonHeld();
            else
                tag.LeftMouseButtonHeldAndMoving();
        }
    }
    static void Answer(const std::shared_ptr<engine::Path>& p, std::vector<engine::Vector3> points) {
        // The points are stored before the callback runs, since the callback is what hands the
        // finished path to the tag.
        p->vectorPath = std::move(points);
        p->callback(p);
    }

    FakeScreens screens;
    unitstest::UnitMaker units;
    GameManager* manager = nullptr;
    // The world point under the pointer, and so the end of each search a drag asks for. It is read
    // at every call, so a test may change it during a drag.
    engine::Vector3 pointer{1, 0, 1};
    std::vector<std::shared_ptr<engine::Path>> requests;
    SeamSwap<decltype(UnitTag::pointerWorldPoint)> pointerSwap{UnitTag::pointerWorldPoint, [this] {
        return std::optional<engine::Vector3>(pointer);
    }};
};

TEST_F(UnitTagTest, HoldingOpensTheTooltipAfterPointSixSecondsAndReopensItEveryPointSix) {
    UnitTag* tag = MakeTagged("tv_pol");
    EXPECT_EQ(screens.enables, std::vector<bool>{false}) << "the trigger starts switched off";
    HoldFrames(*tag, 33, true);  // 0.55 s
    EXPECT_EQ(screens.shown, 0);
    // The tooltip is due at 0.6 s, which is frame 36; 33 frames were short of it and 38 are past
    // it.
    HoldFrames(*tag, 5, true);  // 0.63 s
    EXPECT_EQ(screens.shown, 1);
    EXPECT_TRUE(tag->tooltipEnabled);
    HoldFrames(*tag, 32, true);  // 1.17 s
    EXPECT_EQ(screens.shown, 1);
    // The second opening is due at 1.2 s, frame 72, between the 70 frames counted so far and the
    // 76 reached here.
    HoldFrames(*tag, 6, true);  // 1.27 s
    EXPECT_EQ(screens.shown, 2);
}

TEST_F(UnitTagTest, ADragSearchesFirstAtPointThreeFiveSecondsThenEveryPointThreeFiveAndDrawsTheGroundRoute) {
    UnitTag* tag = MakeTagged("tv_pol");
    // The first search is due at 0.35 s, frame 21. Twenty frames stop just short of it and 22 are
    // just past it, which is why the later tests hold for 22 frames to get one request.
    HoldFrames(*tag, 20, false);  // 0.33 s
    EXPECT_TRUE(requests.empty());
    EXPECT_TRUE(manager->IsSelected(tag->unit)) << "dragging selects the unit";
    HoldFrames(*tag, 2, false);  // 0.37 s
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_NEAR((requests[0]->endPoint - pointer).Magnitude(), 0, 1e-5f);
    HoldFrames(*tag, 19, false);  // 0.68 s
    EXPECT_EQ(requests.size(), 1u);
    // The next search is due at 0.7 s, frame 42: the drag stood at 41 frames before this and
    // stands at 44 after it.
    HoldFrames(*tag, 3, false);  // 0.73 s
    EXPECT_EQ(requests.size(), 2u);

    // The first search is answered after the second was sent, and its route is still drawn because
    // the drag goes on.
    Answer(requests[0], {{0, 0, 0}, {0.5f, 0, 0}, {1, 0, 1}});
    ASSERT_EQ(tag->pathLines.size(), 1u);
    EXPECT_EQ(tag->pathLines[0]->lineObject->name, "GroundPathByDrag");
    EXPECT_EQ(tag->pathLines[0]->lineRender->positions.size(), 3u);
    Answer(requests[1], {{0, 0, 0}, {1, 0, 1}});
    ASSERT_EQ(tag->pathLines.size(), 1u) << "a new answer replaces the preview";
    EXPECT_EQ(tag->pathLines[0]->lineRender->positions.size(), 2u);
}

TEST_F(UnitTagTest, AnAirUnitsPreviewIsOneStraightSegmentToTheEndOfThePath) {
    UnitTag* tag = MakeTagged<AirFollower>("tv_heli", {0.2f, 0, 0.2f});
    HoldFrames(*tag, 22, false);
    ASSERT_EQ(requests.size(), 1u);
    // The path has four points, but the preview keeps only the last of them and starts at the tag
    // itself.
    Answer(requests[0], {{0.2f, 0, 0.2f}, {0.6f, 0, 0.3f}, {0.9f, 0, 0.9f}, {1, 0, 1}});
    ASSERT_EQ(tag->pathLines.size(), 1u);
    EXPECT_EQ(tag->pathLines[0]->lineObject->name, "AirPathByDrag");
    const auto& p = tag->pathLines[0]->lineRender->positions;
    ASSERT_EQ(p.size(), 2u);
    const engine::Vector3 start = tag->transform()->position();
    // The factory keeps the far end first.
    EXPECT_NEAR(p[0].x, 1, 1e-4f);
    EXPECT_NEAR(p[0].z, 1, 1e-4f);
    // Only x and z are compared, which leaves the height of the line open.
    EXPECT_NEAR(p[1].x, start.x, 1e-4f);
    EXPECT_NEAR(p[1].z, start.z, 1e-4f);
}

TEST_F(UnitTagTest, AReleaseOrdersOnlyWithAFinishedPreviewAndAnAnswerAfterTheDragDrawsNothing) {
    UnitTag* tag = MakeTagged("tv_pol");
    HoldFrames(*tag, 22, false);
    ASSERT_EQ(requests.size(), 1u);
    // The search is still open, so there is no preview to take a destination from.
    tag->LeftMouseButtonReleased(nullptr);
    EXPECT_EQ(tag->unit->CurrentTask(), nullptr) << "no preview, no order";
    Answer(requests[0], {{0, 0, 0}, {1, 0, 1}});
    EXPECT_TRUE(tag->pathLines.empty()) << "the drag ended before the answer";

    // A tag gone before its answer.
    HoldFrames(*tag, 22, false);
    ASSERT_EQ(requests.size(), 2u);
    // The frame lets the destruction take effect before the answer arrives. Nothing is expected
    // after the callback except that it returns with the tag gone.
    engine::Object::Destroy(tag->gameObject());
    RunFrames(1);
    Answer(requests[1], {{0, 0, 0}, {1, 0, 1}});
}

TEST_F(UnitTagTest, AReleaseSendsTheSelectedSquadsToTheSceneUnderThePointerOrFoundThereOrMovesThem) {
    auto scenes = engine::GameObject::Create("scenes");
    auto* underPointer = scenes->AddComponent<RecordingScene>();
    auto* found = scenes->AddComponent<RecordingScene>();
    SceneTagClickable sceneTag;
    sceneTag.scene = underPointer;
    UnitTag* tag = MakeTagged("tv_pol");
    UnitTag* other = MakeTagged("tv_med", {0.5f, 0, 0});
    manager->SelectUnit(other->unit, false, true);
    // Added without dropping the first unit, so two units are selected and one drop has to act for
    // both.
    manager->SelectUnitWithoutDeselect(tag->unit, true);

    // Holds long enough for one search and answers it at once, so each release below has a
    // finished preview ending at the given point.
    auto dragTo = [&](engine::Vector3 end) {
        HoldFrames(*tag, 22, false);
        Answer(requests.back(), {{0, 0, 0}, end});
    };
    dragTo({1, 0, 1});
    tag->LeftMouseButtonReleased(&sceneTag);
    // The scene's interaction takes the selection itself.
    ASSERT_EQ(underPointer->interactions.size(), 1u);

    // Released over no tag: the unit's own scene pick at the drop point.
    found->position = {2, 0, 2};
    found->kind = 1;
    // The release asks in a fixed order: the scene whose tag lies under the pointer, then a scene
    // found at the drop point, and only then a plain move. This step has no tag under the pointer
    // and one scene to find.
    Unit::hooks.scenes = [&] { return std::vector<IUnitScene*>{found}; };
    dragTo({2, 0, 2});
    tag->LeftMouseButtonReleased(nullptr);
    ASSERT_EQ(found->interactions.size(), 1u);

    // With no tag and no scene left, the drop becomes a move for the whole selection.
    Unit::hooks.scenes = [] { return std::vector<IUnitScene*>{}; };
    dragTo({3, 0, 3});
    tag->LeftMouseButtonReleased(nullptr);
    EXPECT_NE(tag->unit->CurrentTask(), nullptr) << "moved to the preview's end";
    EXPECT_NE(other->unit->CurrentTask(), nullptr);
    // Still one: the later drops did not go to the scene of the first.
    EXPECT_EQ(underPointer->interactions.size(), 1u);
    EXPECT_TRUE(tag->pathLines.empty());
}

TEST_F(UnitTagTest, AClickSelectsAndTheAddToSelectionKeyToggles) {
    UnitTag* a = MakeTagged("tv_pol");
    UnitTag* b = MakeTagged("tv_med", {0.5f, 0, 0});
    a->LeftMouseButtonClick();
    EXPECT_EQ(manager->SelectedUnits(), std::vector<ISquadUnit*>{a->unit});
    // The stacker's own flag follows the selection, which is what spreads a selected tag from its
    // neighbours.
    EXPECT_TRUE(a->tagStacker->IsSelected);

    // Created only now, so the first click above was made without a selection manager and still
    // selected its unit.
    engine::GameObject::Create("selection")->AddComponent<SelectionManager>();
    engine::Input::InjectKey(engine::Input::KeyFromName("Left Ctrl"), true);
    // The injected key is taken in with a frame, so one has to pass before the click.
    RunFrames(1);
    b->LeftMouseButtonClick();
    EXPECT_EQ(manager->SelectedUnits().size(), 2u);
    // With the key held, a click on a selected unit removes it and leaves the rest selected.
    b->LeftMouseButtonClick();
    EXPECT_EQ(manager->SelectedUnits(), std::vector<ISquadUnit*>{a->unit});
    EXPECT_FALSE(b->tagStacker->IsSelected);
    // Released again, so the key does not stay down for what runs next.
    engine::Input::InjectKey(engine::Input::KeyFromName("Left Ctrl"), false);
    RunFrames(1);
}

TEST_F(UnitTagTest, TheTooltipTakesTheServiceColourAndTheVehiclesLines) {
    struct Row {
        const char* vehicle;
        // A pointer to member: the row names a field, and the loop reads it from the screens'
        // colours.
        engine::Color UnitColors::*color;
        std::vector<std::string> lines;
        bool warns;
    };
    const std::vector<Row> rows{
        {"tv_pol", &UnitColors::policeColor, {"text.descriptions.Top speed"}, false},
        {"tv_med", &UnitColors::medicalColor, {"text.descriptions.Top speed"}, false},
        {"tv_tag_fire", &UnitColors::fireColor, {"text.descriptions.Top speed", "text.descriptions.Water capacity"}, false},
        {"tv_tag_army", &UnitColors::armyColor, {"text.descriptions.Top speed", "text.descriptions.Transport seats"}, false},
        {"tv_tag_none", &UnitColors::policeColor, {"text.descriptions.Top speed"}, true},
    };
    const UnitColors& colors = screens.Colors();
    for (const Row& row : rows) {
        // Each tag sets up one tooltip, so the list is emptied to keep this row's content at index
        // 0.
        screens.tooltips.clear();
        engine::LogCapture log;
        UnitTag* tag = MakeTagged(row.vehicle);
        ASSERT_EQ(screens.tooltips.size(), 1u) << row.vehicle;
        const UnitTooltipContent& c = screens.tooltips[0];
        EXPECT_EQ(c.color, colors.*row.color) << row.vehicle;
        ASSERT_EQ(c.skills.size(), row.lines.size()) << row.vehicle;
        for (std::size_t i = 0; i < row.lines.size(); ++i) {
            EXPECT_EQ(c.skills[i].name, LEManager::Get(row.lines[i])) << row.vehicle;
        }
        // The top speed comes first in every row and is shown against 300, so a vehicle of 120
        // fills 120 of 300.
        EXPECT_EQ(c.skills[0].value, GameContent::instance().GetVehicleTypeById(row.vehicle)->MaxSpeed);
        EXPECT_EQ(c.skills[0].maximum, 300);
        if (row.lines.size() > 1) {
            // Seats are measured against 6 and water against 40: the army vehicle shows 4 of 6,
            // the fire vehicle 30 of 40.
            EXPECT_EQ(c.skills[1].maximum, row.lines[1].find("seats") != std::string::npos ? 6 : 40);
        }
        // Searching backwards from position 0 can match only at the start, so this tests a prefix.
        EXPECT_EQ(c.title.rfind(tag->unit->squad->Name + " - ", 0), 0u);
        EXPECT_EQ(c.statusLine, "hide");
        const auto warnings = log.Messages(engine::LogLevel::Warning);
        // A vehicle with no service still gets a tooltip, in the police colour, but warns once;
        // the other rows must not warn.
        const std::string expected = "Squad " + tag->unit->squad->squadId + " has object type NONE !";
        EXPECT_EQ(std::count(warnings.begin(), warnings.end(), expected), row.warns ? 1 : 0) << row.vehicle;
        EXPECT_EQ(tag->vehicleBackground->renderer->color, UnitColors::GetColor(colors, tag->unit->squad->Type()));
    }
}

// The extra-unit-information layer as the test found it, restored after.
struct ExtraInfoLayer {
    // Initialised before the constructor body runs, so it holds the visibility from before the
    // change. The layer is shared state, and without the restore one test's choice would reach the
    // next.
    bool was = ViewData::IsLayerVisible(MapLayer::EXTRA_UNIT_INFO);
    explicit ExtraInfoLayer(bool on) { ViewData::ChangeLayerVisibility(MapLayer::EXTRA_UNIT_INFO, on); }
    ~ExtraInfoLayer() { ViewData::ChangeLayerVisibility(MapLayer::EXTRA_UNIT_INFO, was); }
};

TEST_F(UnitTagTest, TheStatusTooltipOpensOnHoverOnlyFromTheDutyStartWithTheExtraInfoLayerAndClosesWhenBlocked) {
    ExtraInfoLayer layer(false);
    UnitTag* tag = MakeTagged("tv_pol");
    Unit& unit = *tag->unit;
    // Returns how many tooltips this one hover opened, since the record is cleared first.
    auto hover = [&] {
        screens.statusShown.clear();
        tag->MouseOver();
        return screens.statusShown.size();
    };
    EXPECT_EQ(hover(), 0u) << "blocked before the duty starts";
    EXPECT_FALSE(tag->nameLabel->activeSelf()) << "the layer is off";
    tag->MouseOut();
    EXPECT_EQ(screens.statusHidden, 0) << "nothing was open";

    // The start of the duty alone does not open the tooltip: both the duty and the layer are
    // needed.
    manager->DutyStarted.Invoke();
    EXPECT_EQ(hover(), 0u) << "the duty starts with the layer off";
    // A layer change reaches a tag that already exists, without another duty start.
    ViewData::ChangeLayerVisibility(MapLayer::EXTRA_UNIT_INFO, true);
    EXPECT_TRUE(tag->nameLabel->activeSelf());
    EXPECT_TRUE(unit.statusDisplayShown);
    EXPECT_TRUE(tag->statusDisplay->gameObject()->activeSelf());
    ASSERT_EQ(hover(), 1u);
    EXPECT_EQ(screens.statusShown[0], unit.squad->Name + " - " + LEManager::Get("text.names.tv_pol"));
    tag->MouseOut();
    // The second leave finds nothing open and must not ask the screens to hide again.
    tag->MouseOut();
    EXPECT_EQ(screens.statusHidden, 1) << "one close for one opening";

    // Another layer leaves the status line alone.
    ViewData::ChangeLayerVisibility(MapLayer::TRAFFIC, false);
    EXPECT_EQ(hover(), 1u);
    // The hover above left the tooltip open, so ending the duty has to close it, which takes the
    // count from 1 to 2.
    manager->DutyEnded.Invoke();
    EXPECT_EQ(screens.statusHidden, 2) << "the open tooltip closes at the duty's end";
    tag->MouseOut();
    EXPECT_EQ(screens.statusHidden, 2);
    EXPECT_EQ(hover(), 0u);
    manager->DutyStarted.Invoke();
    EXPECT_EQ(hover(), 1u) << "the next duty opens it again with the layer on";
    tag->MouseOut();

    ViewData::ChangeLayerVisibility(MapLayer::EXTRA_UNIT_INFO, false);
    EXPECT_FALSE(tag->nameLabel->activeSelf());
    EXPECT_FALSE(unit.statusDisplayShown);
    EXPECT_FALSE(tag->statusDisplay->gameObject()->activeSelf());
    EXPECT_EQ(hover(), 0u);
    // Restoring a tag shows its parts again, but the name label still has to obey the layer that
    // is off.
    tag->Maximize();
    EXPECT_FALSE(tag->nameLabel->activeSelf()) << "a restored tag keeps the layer's choice";

    // Death overrides the layer for the status line only; the name label stays hidden.
    unit.SetDeadState();
    // The layer is already off. Sending the change again checks that its handler does not hide the
    // line of a dead unit.
    ViewData::ChangeLayerVisibility(MapLayer::EXTRA_UNIT_INFO, false);
    EXPECT_TRUE(unit.statusDisplayShown) << "a dead unit's status shows whatever the layer says";
    EXPECT_TRUE(tag->statusDisplay->gameObject()->activeSelf());
    EXPECT_FALSE(tag->nameLabel->activeSelf());
}

// The line under the tag shows the screens' picture of the unit's status:
// from the status the unit had when the tag started, then each change.
TEST_F(UnitTagTest, TheStatusLineShowsThePictureOfTheUnitsStatusAndEveryChange) {
    ExtraInfoLayer layer(false);
    UnitTag* tag = MakeTagged("tv_pol");
    Unit& unit = *tag->unit;
    UnitStatusDisplay* line = tag->statusDisplay;
    ASSERT_TRUE(line && line->iconSprite);
    ASSERT_TRUE(unit.CurrentState());
    // Read from the unit instead of named, so the test holds for whatever status a new unit starts
    // with.
    const UnitStatusType start = unit.CurrentState()->UnitStatus();
    ASSERT_EQ(line->shownStatus, start);
    EXPECT_EQ(line->iconSprite->renderer->sprite, screens.statusIcons[start]);
    EXPECT_FALSE(line->gameObject()->activeSelf()) << "hidden with the extra info layer off";

    unit.SetDeadState();
    EXPECT_EQ(line->shownStatus, UnitStatusType::DEAD);
    EXPECT_EQ(line->iconSprite->renderer->sprite, screens.statusIcons[UnitStatusType::DEAD]);
    // FakeScreens makes one picture per status, so this fails if the unit was already dead at the
    // start and the checks above showed no change.
    EXPECT_NE(screens.statusIcons[UnitStatusType::DEAD], screens.statusIcons[start]);
    EXPECT_TRUE(line->gameObject()->activeSelf()) << "a dead unit's line shows at once";
}

// A squad whose drives arrive at once.
class ArrivingUnit : public GroundFollower {
    class Arrive : public GenericTask {
    public:
        Arrive(Unit& unit, engine::Vector3 to) : unit(&unit), to(to) {}
        TaskRoutine Execute() override {
            // The unit is at its target before the finish is reported, so whatever reacts to the
            // arrival sees the new position.
            unit->transform()->SetPosition(to);
            // A drive reports its arrival, as the map's moves do.
            unit->taskExecuter->OnTaskFinish();
            // There is no wait in the body, so this statement is what makes it a coroutine; the
            // whole drive is over in its first step.
            co_return;
        }
        void Abort() override {}
        Unit* unit;
        engine::Vector3 to;
    };

public:
    void EnqueueMoveTask(engine::Vector3 target, bool) override {
        // Goes through the current state, not straight to the runner, so the state changes as it
        // would for a real drive. A unit without a state gets no task.
        if (CurrentState()) CurrentState()->TryEnqueueTask(std::make_shared<Arrive>(*this, target));
    }
};

// An order that ends outside every district (a station or a road beyond the
// bought ones) ends its status too: the line showed the drive's picture on.
TEST_F(UnitTagTest, TheStatusLineShowsIdleOnceAnOrderEndsOutsideTheDistricts) {
    const struct {
        const char* name;
        // Puts the unit into the state to be tested before the move is ordered; the normal row
        // leaves it as it was built.
        std::function<void(Unit&)> enter;
    } states[] = {
        {"normal", [](Unit&) {}},
        {"going to a point of interest", [](Unit& u) { u.SetGoingToPoiState(); }},
    };
    for (const auto& state : states) {
        SCOPED_TRACE(state.name);
        UnitTag* tag = MakeTagged<ArrivingUnit>("tv_pol");
        Unit& unit = *tag->unit;
        // The test is about orders that end outside every district, so the unit must not have been
        // given one.
        ASSERT_EQ(unit.GetDistrict(), nullptr);
        state.enter(unit);
        unit.MoveToPosition({0.5f, 0, 0}, false);
        // The picture of the drive shows as soon as the order is given, before the runner has made
        // a step.
        ASSERT_EQ(tag->statusDisplay->shownStatus, UnitStatusType::GOING);
        // The duty's update dispatcher steps the runner.
        for (int step = 0; step < 10 && unit.taskExecuter->HasAnyTask(); ++step) unit.taskExecuter->CustomUpdate();
        // The loop above stops after ten steps, so a drive that never ends fails here instead of
        // hanging.
        ASSERT_FALSE(unit.taskExecuter->HasAnyTask()) << "the drive ends";
        EXPECT_EQ(tag->statusDisplay->shownStatus, UnitStatusType::IDLE);
        EXPECT_EQ(tag->statusDisplay->iconSprite->renderer->sprite, screens.statusIcons[UnitStatusType::IDLE]);
    }
}

TEST_F(UnitTagTest, TheStatusTooltipNameIsFormattedOnceAndABadPatternFallsBackToTheSquadName) {
    struct Row {
        const char* squadName;
        std::string expected;  // empty: the squad name and its vehicle
        bool logsError;
    };
    // What a well-formed name gets as its ending. A name that cannot be formatted is used alone,
    // without it.
    const std::string vehicle = " - " + LEManager::Get("text.names.tv_pol");
    const std::vector<Row> rows{
        {"Alpha 1", "Alpha 1" + vehicle, false},
        {"Eagle {{2}}", "Eagle {2}" + vehicle, false},
        {"Eagle {2}", "Eagle {2}", true},
        {"Open {", "Open {", true},
    };
    ExtraInfoLayer layer(true);
    UnitTag* tag = MakeTagged("tv_pol");
    Unit& unit = *tag->unit;
    // Doubled braces come out as single ones, so {{2}} becomes {2}; a second formatting would take
    // that for a placeholder and fail. A bare {2} has no argument to fill it and a lone brace is
    // not closed, so both log one error and give the squad's name as written.
    for (const Row& row : rows) {
        unit.squad->Name = row.squadName;
        engine::LogCapture log;
        unit.EnableTooltip();
        EXPECT_EQ(unit.statusTooltipName, row.expected) << row.squadName;
        EXPECT_EQ(log.Messages(engine::LogLevel::Error).size(), row.logsError ? 1u : 0u) << row.squadName;
        EXPECT_FALSE(unit.statusTooltipBlocked) << row.squadName;
    }
    // Without a vehicle nothing changes.
    unit.DisableTooltip();
    auto vehicleless = std::make_shared<Squad>();
    vehicleless->Name = "No car";
    // Replaces the squad after the tooltip was blocked. Without a vehicle the call returns with
    // nothing changed: the tooltip stays blocked and the name is still that of the last row.
    unit.squad = vehicleless;
    unit.EnableTooltip();
    EXPECT_TRUE(unit.statusTooltipBlocked);
    EXPECT_EQ(unit.statusTooltipName, "Open {");
}

TEST_F(UnitTagTest, ADisabledTagFadesToPointFourAndBackWithinHalfASecondAndMinimisesInAQuarter) {
    UnitTag* tag = MakeTagged("tv_pol");
    auto alpha = [&] { return tag->vehicleIconHolder->renderer->color.a; };
    tag->ReduceAlpha(true);
    EXPECT_TRUE(tag->disabledIcon->gameObject()->activeSelf());
    ASSERT_TRUE(screens.Colors().weather);
    EXPECT_EQ(tag->disabledIcon->renderer->sprite, screens.Colors().weather);
    // The fade takes half a second, so at 15 frames it must be under way, strictly between 1 and
    // 0.4; at 31 frames it must have ended at exactly 0.4.
    RunFrames(15);  // 0.25 s
    EXPECT_GT(alpha(), 0.4f);
    EXPECT_LT(alpha(), 1.0f);
    RunFrames(16);  // 0.52 s
    EXPECT_FLOAT_EQ(alpha(), 0.4f);
    EXPECT_FALSE(tag->Fading());
    // Called on a tag that has already faded, this changes the picture from the weather one to the
    // default.
    tag->ReduceAlpha(false);
    EXPECT_EQ(tag->disabledIcon->renderer->sprite, screens.Colors().def);
    // The icon goes at once, while the colour needs another half second to come back.
    tag->RestoreAlpha();
    EXPECT_FALSE(tag->disabledIcon->gameObject()->activeSelf());
    RunFrames(31);
    EXPECT_FLOAT_EQ(alpha(), 1.0f);

    // Minimising scales the parent of the icon holder, so the group of icons is measured, not the
    // holder.
    engine::GameObject* icons = tag->vehicleIconHolder->gameObject()->transform()->parent()->gameObject();
    tag->Minimalize();
    RunFrames(12);  // 0.2 s
    // After 12 frames, 0.2 s, the scale is about 0.6. At a quarter of a second it would be 0.5,
    // where the group is hidden.
    EXPECT_NEAR(icons->transform()->localScale().x, 1 - 2 * 0.2f, 0.02f);
    EXPECT_TRUE(icons->activeSelf());
    RunFrames(4);
    EXPECT_FALSE(icons->activeSelf());
    EXPECT_FALSE(tag->nameLabel->activeSelf());
    // The scale is put back once the group is hidden, so that Maximize can show it at full size
    // straight away.
    EXPECT_FLOAT_EQ(icons->transform()->localScale().x, 1);
    tag->Maximize();
    EXPECT_TRUE(icons->activeSelf());
    // This needs the extra information layer to be on, since a restored label follows the layer.
    EXPECT_TRUE(tag->nameLabel->activeSelf());

    // An inactive tag cannot start its fade: a warning, and the colour stays.
    tag->gameObject()->SetActive(false);
    engine::LogCapture log;
    tag->ReduceAlpha(false);
    EXPECT_EQ(log.Messages(engine::LogLevel::Warning),
              std::vector<std::string>{"Unit tag UnitTag is inactive: its fade cannot start"});
    tag->gameObject()->SetActive(true);
    // Longer than a whole fade, to show that the refused one does not start late when the tag is
    // active again.
    RunFrames(40);
    EXPECT_FLOAT_EQ(alpha(), 1.0f);
}

TEST(UnitStatusIconTable, MapsTheCurrentTaskByItsExactType) {
    // Adds nothing to its base, so only a comparison of exact types tells the two apart; a dynamic
    // cast would take it for a patrol.
    struct Subpatrol : PatrolTask {};
    FakeScene scene;
    TaskExecuter runner;
    std::vector<engine::Vector3> points{{0, 0, 0}, {1, 0, 0}};
    // The path task is a template that needs a function from its element to a position: a plain
    // point is its own position, a graph node is asked for one.
    auto position = [](const engine::Vector3& p) { return p; };
    auto nodePosition = [](const MaybeGraphNode& n) { return n.Position(); };
    struct Row {
        std::shared_ptr<ITask> task;
        UnitStatusIcon::Icon icon;
        const char* what;
    };
    // The two path tasks share a template and differ in the element type, and that is enough for
    // different icons: plain points give Waiting, graph nodes give OnWay.
    const std::vector<Row> rows{
        {nullptr, UnitStatusIcon::Icon::Waiting, "no task"},
        {std::make_shared<PatrolTask>(), UnitStatusIcon::Icon::Patrol, "patrol"},
        {std::make_shared<Subpatrol>(), UnitStatusIcon::Icon::Waiting, "a subtype is not matched"},
        {std::make_shared<SolveSceneTask>(nullptr, &scene, nullptr, false), UnitStatusIcon::Icon::OnSite, "solve"},
        {std::make_shared<AirFlyTask>(&runner, engine::Vector3{1, 0, 1}, 1.0f, false), UnitStatusIcon::Icon::OnWay,
         "flight"},
        {std::make_shared<Vector3MoveTask>(runner, points, nullptr, false), UnitStatusIcon::Icon::OnWay, "points"},
        {std::make_shared<PathMoveTask<engine::Vector3>>(runner, points, position, nullptr, false, nullptr),
         UnitStatusIcon::Icon::Waiting, "a drive over plain points"},
        {std::make_shared<PathMoveTask<MaybeGraphNode>>(runner, std::vector<MaybeGraphNode>{}, nodePosition, nullptr,
                                                        false, nullptr),
         UnitStatusIcon::Icon::OnWay, "a drive over graph nodes"},
        {std::make_shared<WaitTask>(1.0f), UnitStatusIcon::Icon::Waiting, "any other"},
        {std::make_shared<TransportToHospitalTask>(nullptr, &scene), UnitStatusIcon::Icon::ToBase, "patients aboard"},
        {std::make_shared<TransportToPoliceStationTask>(nullptr, &scene), UnitStatusIcon::Icon::ToBase,
         "prisoners aboard"},
        {std::make_shared<TransportToFireStationTask>(nullptr, &scene, false), UnitStatusIcon::Icon::ToBase,
         "for water"},
    };
    // The first row passes a null pointer, which has to give Waiting like any task that is not in
    // the table.
    for (const Row& row : rows) EXPECT_EQ(UnitStatusIcon::IconFor(row.task.get()), row.icon) << row.what;
}

TEST(UnitTagContent, EveryPictureLoadsAndEveryTextResolves) {
    const std::string user = ::testing::TempDir() + "tag_content_user";
    ASSERT_TRUE(engine::Paths::Configure(user, CONTROLROOM_DATA_DIR));
    // A failed ASSERT leaves the test early; the destructor resets the paths even then.
    struct ResetPaths {
        ~ResetPaths() { engine::Paths::Reset(); }
    } reset;
    // Goes by the count and casts each index, which needs the icon values to run from 0 without
    // gaps; an icon added within the count is checked without a change here.
    for (int i = 0; i < UnitStatusIcon::kIconCount; ++i) {
        const auto icon = static_cast<UnitStatusIcon::Icon>(i);
        auto sprite = UnitStatusIcon::Sprite(icon);
        ASSERT_TRUE(sprite) << UnitStatusIcon::ResourcePath(icon);
        EXPECT_GT(sprite->rect.width, 0) << UnitStatusIcon::ResourcePath(icon);
    }
    for (const char* name : {"TagBackground", "TagFrame", "TagDisabled", "TagDisabledWeather"})
        EXPECT_TRUE(UnitTagServices::Picture(name)) << name;
    // The interface is used as it stands, without an override, to check that its default colours
    // bring both pictures for a disabled tag.
    IUnitTagScreens defaults;
    EXPECT_TRUE(defaults.Colors().def);
    EXPECT_TRUE(defaults.Colors().weather);
    // The English file is searched as raw text. The quotes and the colon belong to the pattern, so
    // a key that only appears within some value does not count.
    const std::optional<std::string> texts = engine::Resources::LoadText("Languages/en-US");
    ASSERT_TRUE(texts);
    for (const char* key :
         {"text.descriptions.Top speed", "text.descriptions.Transport seats", "text.descriptions.Water capacity"})
        EXPECT_NE(texts->find("\"" + std::string(key) + "\": \""), std::string::npos) << key;
}

}  // namespace

namespace {

// The label under the tag names the squad and its control groups from the
// tag's start (the squad was assigned before the tag was built) and follows
// a change of groups; the screens draw it.
TEST_F(UnitTagTest, TheNameLabelShowsTheSquadAndItsControlGroupsAndFollowsAChange) {
    UnitTag* tag = MakeTagged("tv_pol");
    ASSERT_TRUE(tag->groupDisplay);
    EXPECT_EQ(tag->nameLabel, tag->groupDisplay->gameObject());
    // The tag hands its label to the screens once, when it starts.
    ASSERT_EQ(screens.nameLabels.size(), 1u);
    EXPECT_EQ(screens.nameLabels[0], tag->groupDisplay);
    Squad& squad = *tag->unit->squad;
    // With no groups the text is the name and a space, and the groups are written after that
    // space.
    EXPECT_EQ(tag->groupDisplay->unitGroupText, squad.Name + " ");
    // Group ids count from 0 but are shown from 1, so 0 and 2 appear as [1][3].
    squad.groupIds = {0, 2};
    // The ids were written directly into the squad, so the unit has to be told before the label
    // changes.
    tag->unit->UpdateGroups();
    EXPECT_EQ(tag->groupDisplay->unitGroupText, squad.Name + " [1][3]");
}

// Only a unit that sets up a field station gets the deploy button, and the
// button is picked ahead of the tag it overlaps.
// A tag slides onto its district's merged marker along its eased path: its
// stacker, which otherwise pulls it over its unit every frame, holds still
// until the tag is home again, and then stacks it as before.
TEST_F(UnitTagTest, ATagSlidesOntoAMergedMarkerUnheldByItsStackerAndIsStackedAgainOnceHome) {
    UnitTag* tag = MakeTagged("tv_pol");
    Unit* unit = tag->unit;
    ASSERT_TRUE(unit && tag->tagStacker);
    engine::Handle<engine::GameObject> marker = engine::GameObject::Create("District");
    marker->transform()->SetPosition({4, 0, 0});
    // The tag's own place before the slide; the halfway point is measured from here, so a start at
    // 0 would expect 2.
    const float start = tag->transform()->position().x;
    unit->AttachTagToMergedScene(marker->transform(), {0, 0, 0}, 3);
    // Its wait of a frame is the frame it starts in; half the move time
    // (0.25 s) later it is half the way there.
    RunFrames(15);
    EXPECT_NEAR(tag->transform()->position().x, start + (4 - start) * 0.5f, 0.05f);
    // Comes to 45 frames, 0.75 s, well past the move time of half a second.
    RunFrames(30);
    EXPECT_FALSE(tag->gameObject()->activeSelf()) << "hidden on the marker";

    unit->DetachTagFromMergedScene();
    RunFrames(40);
    ASSERT_TRUE(tag->gameObject()->activeSelf());
    // The stacker's place serves as the reference, since that is where it should hold the tag.
    const engine::Vector3 stacked = tag->tagStacker->transform()->position();
    // Pushed aside by hand: the tag comes back only if the stacker is at work again, and would
    // stay 1 away if it were still held.
    tag->transform()->SetPosition(stacked + engine::Vector3{1, 0, 0});
    RunFrames(60);
    EXPECT_NEAR(tag->transform()->position().x, stacked.x, 0.05f) << "the stacker holds the tag over its unit again";
    engine::Destroy(marker.Get());
}

TEST_F(UnitTagTest, TheDeployButtonShowsOnlyForUnitsThatSetUpAFieldStation) {
    GameContent& c = GameContent::instance();
    auto station = std::make_shared<VehicleType>();
    station->Id = "tv_tag_station";
    station->Terrain = "road";
    station->Type = ManagementObject::ObjectType::POLICE;
    station->MaxSpeed = 90;
    station->Acceleration = 10;
    // The field that makes the difference: the army vehicle used for comparison does not set it.
    station->DeployInto = PoiType::POLICE_STATION;
    c.allTypeVehicle.push_back(station);
    UnitTag* deploying = MakeTagged("tv_tag_station");
    UnitTag* plain = MakeTagged("tv_tag_army");
    ASSERT_TRUE(deploying->deployButton && plain->deployButton);
    // Asks about the hierarchy, so an inactive parent would also count as a hidden button.
    EXPECT_TRUE(deploying->deployButton->gameObject()->activeInHierarchy());
    EXPECT_FALSE(plain->deployButton->gameObject()->activeInHierarchy());
    // The lower order is picked first where the two overlap, so a click on the button does not go
    // to the tag.
    EXPECT_LT(deploying->deployButton->GetOrder(), deploying->GetOrder());
    EXPECT_EQ(deploying->deployButton->myTag, deploying);
    // This type is added without a check for its id, so it is taken out again to keep the shared
    // catalogue as it was.
    std::erase(c.allTypeVehicle, station);
}

}  // namespace
