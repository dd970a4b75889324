// The player input: click timing, keys, the map-click handlers, holding and
// the escape menu, on recording units, markers and map view.
#include <gtest/gtest.h>

#include "MapInputFixture.h"
#include "app/config/DevSection.h"
#include "app/config/BigFireConfig.h"
#include "app/loading/SceneLoader.h"
#include "model/input/ClickableToClicable.h"
#include "engine/core/SceneManager.h"
#include "engine/log/Log.h"

namespace {

using engine::LogCapture;
using engine::LogLevel;
using engine::MouseButton;
using Speed = TimeController::TimeSpeeds;

// Tests give their waits in frames at this rate: 9 frames stand for 0.15 s and 18 for 0.3 s, on
// either side of the double-click window.
constexpr int kFramesPerSecond = 60;

// Drives the real UserInput with injected buttons and keys, one frame at a time, and reads the
// result from the calls that the fake markers, units, view and handlers record.
class UserInputTest : public MapInputFixture {
protected:
    // The base set-up has to come first, because it builds the controller and with it the input
    // that the frames below run.
    void SetUp() override {
        MapInputFixture::SetUp();
        // Start well past time 0, so the first press is no double click.
        Frames(kFramesPerSecond);
    }
    // A press in one frame and its release in the next.
    static void Click(MouseButton b) {
        // Each Click uses up two frames. Tests that measure time from a press must count them, as
        // in the gap of the double-click cases.
        Button(b, true);
        Frame();
        Button(b, false);
        Frame();
    }
    // Leaves the time speed at TWO, which the key tests rely on as their starting point when they
    // look for a change.
    void InDuty() {
        StartDuty(10000);
        Frame();
    }
};

TEST_F(UserInputTest, ALeftClickArrivesLateSoThatASecondPressCanMakeItADoubleClick) {
    struct Case {
        const char* name;
        int gapFrames;  // between the two presses
        bool unitMarker;
        // How often the marker must have received each call once both clicks and the wait after
        // them are over.
        int leftClicks, rightClicks;
    } cases[] = {
        {"0.15 s apart: the right action, and the first click never arrives", 9, false, 0, 1},
        {"0.3 s apart: two single clicks", 18, false, 2, 0},
        {"a unit marker's first click arrives at once", 9, true, 1, 1},
    };
    FakeMapUnit* unit = AddUnit("A");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The pointer rests at 5, -5 until a test moves it, so a marker made there is under the
        // cursor without further steps.
        FakeMarker* marker = AddMarker(c.name, 5, -5);
        marker->unit = c.unitMarker ? unit : nullptr;
        // Half a second of quiet closes the double-click window, so the first press of this case
        // can't pair with the last press of the case before.
        Frames(30);
        Click(MouseButton::Left);
        // The first Click has already taken two frames. For a gap of 9 this waits 7 more, and the
        // second press falls exactly 9 frames after the first.
        Frames(c.gapFrames - 2);
        Click(MouseButton::Left);
        // A single click is delivered only once the window has passed, so the counts are read
        // after a wait longer than that.
        Frames(30);
        EXPECT_EQ(marker->Count("LeftClick"), static_cast<std::size_t>(c.leftClicks));
        EXPECT_EQ(marker->Count("RightClick"), static_cast<std::size_t>(c.rightClicks));
        // The next case puts its marker on the same spot, so this one has to be gone before it.
        engine::Object::Destroy(marker->gameObject());
        Frames(2);
    }
}

TEST_F(UserInputTest, AUnitMarkerPressArrivesTheNextFrameAnotherAfterTheWindow) {
    FakeMapUnit* unit = AddUnit("A");
    FakeMarker* unitMarker = AddMarker("unit", 5, -5);
    unitMarker->unit = unit;
    Frame();
    Button(MouseButton::Left, true);
    Frame();
    EXPECT_EQ(unitMarker->Count("LeftClick"), 0u) << "not in the frame of the press";
    // The button is still down here, so the click of a unit marker depends on neither the release
    // nor the double-click window.
    Frame();
    EXPECT_EQ(unitMarker->Count("LeftClick"), 1u);
    Button(MouseButton::Left, false);
    Frames(30);

    // The 30 frames before this also closed the window, so the press on the plain marker counts as
    // a first one.
    view.pointer = {40, 0, -40};
    FakeMarker* plain = AddMarker("plain", 40, -40);
    Frame();
    Click(MouseButton::Left);
    // Click and these 5 make 7 frames, about 0.12 s, which is too early for the click. The 12 that
    // follow make 19, about 0.32 s, and by then it has arrived.
    Frames(5);
    EXPECT_EQ(plain->Count("LeftClick"), 0u) << "within the double-click window";
    Frames(12);
    EXPECT_EQ(plain->Count("LeftClick"), 1u);
    EXPECT_EQ(unitMarker->Count("MouseOut"), 1u);
    EXPECT_EQ(plain->Count("MouseOver"), 1u);
}

// A moving squad's tag slides on from under a pointer that stays still: the
// tap is still the tag's, and never reaches the map as an order for the
// selection. A pointer that moved off the tag is a drag, which keeps its hold.
TEST_F(UserInputTest, ATapOnAUnitMarkerThatSlidFromUnderThePointerIsTheMarkers) {
    struct Case {
        const char* name;
        int heldFrames;  // after the press's frame
        bool pointerMoves;
        std::size_t leftClicks;
    } cases[] = {
        {"released the next frame", 1, false, 1},
        {"released four frames later", 4, false, 1},
        {"the pointer dragged off, held past the double-click time", 20, true, 0},
    };
    // A duty with a selected unit is what would turn a stray click into a move order, so the empty
    // order list at the end of each case means something.
    InDuty();
    FakeMapUnit* unit = AddUnit("A");
    manager->SelectUnit(unit, false, false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view.pointer = {5, 0, -5};
        // The map point and the screen position of the mouse are set separately. A sliding tag
        // leaves both as they are, while the drag case changes both.
        engine::Input::InjectMouseMove({100, 100});
        FakeMarker* marker = AddMarker(c.name, 5, -5);
        marker->unit = unit;
        Frames(30);
        issued.clear();
        Button(MouseButton::Left, true);
        Frame();
        // The marker moves after the frame that saw the press but before the next one, in which a
        // unit marker's click is due. The click must therefore go to the marker that was pressed,
        // not to what is under the pointer now.
        marker->transform()->SetPosition({40, 1, -40});
        if (c.pointerMoves) {
            view.pointer = {20, 0, -20};
            engine::Input::InjectMouseMove({200, 150});
        }
        for (int i = 0; i < c.heldFrames; ++i) {
            // The button comes up at the start of the last held frame. With heldFrames 1 that is
            // the very frame in which the click is due, with 4 it is the one where i is 3.
            if (i == c.heldFrames - 1) Button(MouseButton::Left, false);
            Frame();
            if (i == 0) {
                ASSERT_EQ(input().ObjectOnCursor(), nullptr) << "the marker is off the pointer";
                EXPECT_EQ(marker->Count("LeftClick"), c.leftClicks) << "on the frame after the press";
            }
        }
        // Long enough for a delayed map click to show up as an order, or for a second click on the
        // marker to be counted.
        Frames(30);
        EXPECT_EQ(marker->Count("LeftClick"), c.leftClicks);
        EXPECT_EQ(marker->Count("Released"), 1u) << "the hold ends on the release";
        if (c.pointerMoves) {
            EXPECT_GE(marker->Count("HeldAndMoving"), 1u);
        }
        EXPECT_EQ(Issued(), std::vector<std::string>{}) << "no order for the selection";
        engine::Object::Destroy(marker->gameObject());
        Frames(2);
    }
}

// Both markers lie under the pointer and differ in the last argument, 2 against 1, yet the order
// alone decides: 10 beats 50. The loser gets no hover call at all.
TEST_F(UserInputTest, TheLowestOrderUnderTheCursorWins) {
    FakeMarker* top = AddMarker("top", 5, -5, 2);
    FakeMarker* first = AddMarker("first", 5, -5, 1);
    first->order = 10;
    top->order = 50;
    Frame();
    EXPECT_EQ(input().ObjectOnCursor(), first);
    EXPECT_EQ(first->Count("MouseOver"), 1u);
    EXPECT_EQ(top->Count("MouseOver"), 0u);
    EXPECT_TRUE(fake.Called("CloseDropDownPanels"));
}

TEST_F(UserInputTest, AMarkersExtraColliderStandsForItsTag) {
    // The tag lies away from the pointer, so the hover and the click below can reach it only
    // through the extra collider.
    FakeMarker* tag = AddMarker("tag", 40, -40);
    auto extra = engine::GameObject::Create("extra");
    extra->transform()->SetPosition({5, 1, -5});
    extra->AddComponent<engine::PlaneCollider>()->area = {-1, -1, 2, 2};
    auto* forward = extra->AddComponent<ClickableToClicable>();
    forward->SetClickable(tag);
    Frame();
    EXPECT_EQ(input().ObjectOnCursor(), tag) << "the tag is the object under the cursor";
    Click(MouseButton::Right);
    EXPECT_EQ(tag->Count("RightClick"), 1u);
    EXPECT_EQ(forward->GetOrder(), 110.0f);

    // The forwarder outlives its tag here. The click at the end has no expectation of its own: it
    // must simply get through without calling the destroyed tag.
    engine::Object::Destroy(tag->gameObject());
    Frame();
    EXPECT_EQ(input().ObjectOnCursor(), nullptr) << "a forwarder whose tag is gone stands for nothing";
    Click(MouseButton::Right);
}

TEST_F(UserInputTest, DutyKeysTakeTheFirstKeyOfTheFrame) {
    InDuty();
    ASSERT_EQ(TimeController::CurrentTimeSpeed(), Speed::TWO);
    // Both keys go down in one frame. F1 is handled and Space is dropped, so the speed changes and
    // time doesn't pause; Space alone pauses it further down.
    PressKeys({Key("F1"), Key("Space")});
    EXPECT_EQ(TimeController::CurrentTimeSpeed(), Speed::ONE);
    EXPECT_FALSE(TimeController::Paused());
    PressKeys({Key("F2")});
    EXPECT_EQ(TimeController::CurrentTimeSpeed(), Speed::TWO);
    PressKeys({Key("Space")});
    EXPECT_TRUE(TimeController::Paused());
    PressKeys({Key("P"), Key("B")});
    EXPECT_EQ(fake.Count("TogglePatrol"), 1u);
    EXPECT_EQ(fake.Count("ToBase"), 0u) << "unit keys take the first match only";
}

TEST_F(UserInputTest, WithEscapeDownTheGridKeysDoNothing) {
    InDuty();
    int searchGrid = 0, fireGrid = 0;
    InputServices::toggleSearchGrid = [&] { ++searchGrid; };
    InputServices::toggleFireGrid = [&] { ++fireGrid; };
    // The config section outlives the test, so its switch is kept here and put back at the end.
    const bool savedSwitch = DevSection<BigFireConfig>().spawnDebugGrid;
    DevSection<BigFireConfig>().spawnDebugGrid = true;
    PressKeys({Key("Escape"), Key("M")});
    PressKeys({Key("Escape"), Key("F")});
    // The counters only go up, so a sum of zero shows that neither grid was toggled.
    EXPECT_EQ(searchGrid + fireGrid, 0);
    PressKeys({Key("M")});
    PressKeys({Key("F")});
    EXPECT_EQ(searchGrid, 1);
    EXPECT_EQ(fireGrid, 1);

    // With the switch off the F key must leave the count at 1 and say why in the log.
    DevSection<BigFireConfig>().spawnDebugGrid = false;
    LogCapture log;
    PressKeys({Key("F")});
    EXPECT_EQ(fireGrid, 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Fire debug grid was not enabled - set 'spawnDebugGrid' in config"));
    DevSection<BigFireConfig>().spawnDebugGrid = savedSwitch;
}

TEST_F(UserInputTest, WithoutKeyInputClicksStillWorkButNoKeyDoes) {
    InDuty();
    // The loader has to exist, or the check that Escape opened no menu would have nothing to look
    // at.
    SceneLoader* loader = SceneLoader::Create();
    FakeMarker* marker = AddMarker("m", 5, -5);
    InputServices::keyInputEnabled = false;
    PressKeys({Key("F1")});
    PressKeys({Key("Escape")});
    // D stays down from here on. It is ignored while key input is off, and pans in the first frame
    // after key input returns, without a new press.
    engine::Input::InjectKey(Key("D"), true);
    Frame();
    EXPECT_EQ(TimeController::CurrentTimeSpeed(), Speed::TWO);
    EXPECT_FALSE(loader->IsEscActive());
    EXPECT_EQ(view.keyboard.x, 0.0f);
    Click(MouseButton::Left);
    Frames(15);
    EXPECT_EQ(marker->Count("MouseOver"), 1u);
    EXPECT_EQ(marker->Count("LeftClick"), 1u);

    InputServices::keyInputEnabled = true;
    Frame();
    EXPECT_EQ(view.keyboard.x, 1.0f) << "D pans east";
    engine::Input::InjectKey(Key("D"), false);
    engine::Input::InjectKey(Key("W"), true);
    Frame();
    EXPECT_EQ(view.keyboard.x, 0.0f);
    EXPECT_EQ(view.keyboard.y, 1.0f) << "W pans north";
    engine::Input::InjectKey(Key("W"), false);
}

TEST_F(UserInputTest, EscapeTogglesTheEscapeMenuOnceInTheGameplayScene) {
    // In the gameplay scene the scene loader used to toggle the menu as well.
    engine::SceneManager::RegisterScene(SceneLoader::GAMEPLAY_SCENE, [](engine::Scene&) {});
    SceneLoader* loader = SceneLoader::Create();
    engine::SceneManager::LoadScene(SceneLoader::GAMEPLAY_SCENE);
    Frame();
    // The loaded scene gets a manager of its own, and the fixture's pointer moves to it. It needs
    // its level data and a frame before keys are sent.
    manager = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    manager->SetLevelData(game);
    Frame();
    PressKeys({Key("Escape")});
    // Two toggles for one press would open the menu and close it again, so an open menu here shows
    // that only one took place.
    EXPECT_TRUE(loader->IsEscActive());
    Frame();
    EXPECT_TRUE(loader->IsEscActive()) << "it stays open the next frame";
    PressKeys({Key("Escape")});
    EXPECT_FALSE(loader->IsEscActive());
}

TEST_F(UserInputTest, ARightClickHandlerAnsweringTrueEndsTheFrameAndTheHoldEndsTheNextFrame) {
    FakeMarker* held = AddMarker("held", 5, -5);
    FakeMarker* other = AddMarker("other", 40, -40);
    FakeClickHandler handler;
    input().AddClickHandler(&handler);
    Button(MouseButton::Left, true);
    Frame();
    ASSERT_TRUE(view.cameraStopped) << "holding stops the camera";
    EXPECT_EQ(held->Count("Held"), 1u);
    Frame();

    // The left button comes up and the right goes down in the same frame,
    // over another marker, and the handler takes the right click.
    handler.answerRight = true;
    view.pointer = {40, 0, -40};
    Button(MouseButton::Left, false);
    Button(MouseButton::Right, true);
    Frame();
    // One entry since the start of the test: the release of the left button in this frame was not
    // offered to the handler as well.
    EXPECT_EQ(handler.log.size(), 1u);
    EXPECT_EQ(other->Count("MouseOver"), 0u) << "no hover";
    EXPECT_EQ(other->Count("RightClick"), 0u) << "no click";
    EXPECT_EQ(held->Count("Released"), 0u) << "no release";
    EXPECT_TRUE(view.cameraStopped);

    Button(MouseButton::Right, false);
    // The left button came up a frame ago, in the frame the handler ended. The hold must therefore
    // end because the button is up, not because it has just been released.
    Frame();
    EXPECT_EQ(held->Count("Released"), 1u) << "the first frame with the button up ends the hold";
    EXPECT_FALSE(view.cameraStopped);
    EXPECT_EQ(other->Count("MouseOver"), 1u);
    // The handler is a local of the test and was registered by pointer, so it is taken out before
    // it goes out of scope.
    input().RemoveClickHandler(&handler);
}

TEST_F(UserInputTest, MapClickHandlersAreOfferedClicksFirstWithTheMapPoint) {
    FakeClickHandler first, second;
    input().AddClickHandler(&first);
    input().AddClickHandler(&second);
    // Handlers get the point as x and z, so this one reads 12,-7 in the log.
    view.pointer = {12, 0, -7};
    Click(MouseButton::Left);
    EXPECT_EQ(first.log, std::vector<std::string>{"Left 12,-7"});
    // The double-click window is one for all callers: the second handler
    // offered the same release sees it open.
    EXPECT_EQ(second.log, std::vector<std::string>{"LeftDouble"});
    input().RemoveClickHandler(&first);
    input().RemoveClickHandler(&second);
}

TEST_F(UserInputTest, HeldObjectsEndTheirHoldWhenTheyFailOrGo) {
    LogCapture log;
    FakeMarker* failing = AddMarker("failing", 5, -5);
    // The release call will throw. The error must be logged and the hold still cleared, or the
    // camera would stay stopped.
    failing->releaseThrows = true;
    Button(MouseButton::Left, true);
    Frame();
    view.pointer = {40, 0, -40};
    Frame();
    EXPECT_EQ(failing->Count("HeldAndMoving"), 1u) << "the cursor left the held object";
    Button(MouseButton::Left, false);
    Frame();
    EXPECT_EQ(failing->Count("Released"), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "drop failed"));
    EXPECT_FALSE(view.cameraStopped) << "the hold ended";
    EXPECT_EQ(input().HeldObject(), nullptr);

    // Destroyed while held: never called again, and the camera moves again.
    view.pointer = {5, 0, -5};
    Frame();
    Button(MouseButton::Left, true);
    Frame();
    ASSERT_EQ(failing->Count("Held"), 2u) << "one frame of each hold over the object";
    // The button is still down, so it is the loss of the object that frees the camera, not a
    // release.
    engine::Object::Destroy(failing->gameObject());
    Frame();
    EXPECT_FALSE(view.cameraStopped);
    Button(MouseButton::Left, false);
    Frames(20);
    EXPECT_EQ(input().ObjectOnCursor(), nullptr);
}

TEST_F(UserInputTest, DispatcherFilterInManagementKeepsClicksFromMovingUnits) {
    manager->StartInManagementDeployment(true);
    FakeMapUnit* unit = AddUnit("A");
    manager->SelectUnit(unit, false, false);
    view.dispatcherFilter = true;
    LogCapture log;
    Click(MouseButton::Left);
    Frames(20);
    Frames(20);
    Click(MouseButton::Right);
    const std::vector<std::string> lines = log.Messages(LogLevel::Info);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Preventym move vehicle when add dispatchers"), 1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Preventym move vehicle when add dispatchers or facility"), 1);
    // The message after the check is evaluated only when the check fails, so front() is never
    // called on an empty list.
    EXPECT_TRUE(Issued().empty()) << Issued().front();

    view.dispatcherFilter = false;
    Frames(20);
    Click(MouseButton::Left);
    Frames(20);
    EXPECT_EQ(Issued(), std::vector<std::string>{"move now 5,-5 A"}) << "a left click on the map moves the selection";
}

TEST_F(UserInputTest, ShiftWithARightClickQueuesTheMove) {
    InDuty();
    FakeMapUnit* unit = AddUnit("A");
    manager->SelectUnit(unit, false, false);
    view.pointer = {20, 0, -30};
    engine::Input::InjectKey(Key("Left Shift"), true);
    Click(MouseButton::Right);
    engine::Input::InjectKey(Key("Left Shift"), false);
    EXPECT_EQ(Issued(), std::vector<std::string>{"move queued 20,-30 A"});
    // Keeps the second right click well apart from the first, so that it counts as a click of its
    // own.
    Frames(20);
    Click(MouseButton::Right);
    EXPECT_EQ(Issued(), (std::vector<std::string>{"move queued 20,-30 A", "move now 20,-30 A"}));
}

TEST_F(UserInputTest, DigitsSelectGroupsAndTabTheNextUnit) {
    InDuty();
    FakeMapUnit* a = AddUnit("A");
    FakeMapUnit* b = AddUnit("B");
    manager->SelectUnit(b, false, false);
    // Groups count from 0 and keys from 1: B goes into group 2, which key 3 selects. A is selected
    // in between so that the change back to B can be seen.
    manager->CreateUnitGroup(2);
    manager->SelectUnit(a, false, false);
    PressKeys({Key("3")});
    EXPECT_EQ(manager->SelectedUnits(), std::vector<ISquadUnit*>{b});
    engine::Input::InjectKey(Key("Left Ctrl"), true);
    PressKeys({Key("Keypad 1")});
    engine::Input::InjectKey(Key("Left Ctrl"), false);
    EXPECT_EQ(manager->SelectedUnits(), std::vector<ISquadUnit*>{b}) << "Control with a digit is the camera's";
    PressKeys({Key("Tab")});
    EXPECT_EQ(manager->SelectedUnits(), std::vector<ISquadUnit*>{a});
}

}  // namespace
