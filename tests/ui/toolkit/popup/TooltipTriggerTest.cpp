// A hover tooltip opens on the pointer's entry only while tooltips are not
// blocked; leaving closes it even during a block, so a tooltip opened just
// before a menu click does not stay up. Switched off, the open tooltip closes
// and none opens until they are on again.
#include "engine/core/testing/SeamSwap.h"
#include "ui/toolkit/popup/TooltipTrigger.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/input/InputServices.h"
#include "story/services/ScenarioServices.h"

namespace {

struct BlockReset {
    ~BlockReset() { TooltipTrigger::blockTooltipTriger = false; }
};

class RecordingWindow : public ITooltipWindow {
public:
    std::vector<const void*> hidden;
    void Hide(const void* owner) override { hidden.push_back(owner); }
};

TEST(TooltipTrigger, ABlockStopsOpeningButNotClosing) {
    BlockReset reset;
    engine::Widget target("Row");
    int opened = 0, closed = 0;
    engine::Vector2 openedAt;
    TooltipTrigger::OpenOnHover(
        target,
        [&](const engine::PointerEventData& data) {
            ++opened;
            openedAt = data.position;
        },
        [&] { ++closed; });
    EXPECT_TRUE(target.raycastTarget) << "the target must take the pointer to see it enter";
    engine::PointerEventData at;
    at.position = {120, 80};

    target.OnPointerEvent(engine::PointerEventType::Enter, at);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(openedAt.x, 120);
    TooltipTrigger::blockTooltipTriger = true;
    target.OnPointerEvent(engine::PointerEventType::Exit, at);
    EXPECT_EQ(closed, 1) << "leaving closes during a block";
    target.OnPointerEvent(engine::PointerEventType::Enter, at);
    EXPECT_EQ(opened, 1) << "no tooltip opens while blocked";
    target.OnPointerEvent(engine::PointerEventType::Exit, at);
    TooltipTrigger::blockTooltipTriger = false;
    target.OnPointerEvent(engine::PointerEventType::Enter, at);
    EXPECT_EQ(opened, 2) << "the block lifted, the next entry opens";
}

TEST(TooltipTrigger, SwitchedOffTheOpenTooltipClosesAndNoneOpensUntilOnAgain) {
    RecordingWindow window;
    SeamSwap shownIn(TooltipTrigger::window, &window);
    engine::Widget target("Row");
    int opened = 0;
    TooltipTrigger::OpenOnHover(target, [&](const engine::PointerEventData&) { ++opened; }, {});
    engine::PointerEventData at;

    TooltipTrigger::DisableTooltips();
    EXPECT_FALSE(TooltipTrigger::TooltipsEnabled());
    EXPECT_EQ(window.hidden, std::vector<const void*>{nullptr}) << "whatever is shown closes";
    target.OnPointerEvent(engine::PointerEventType::Enter, at);
    EXPECT_EQ(opened, 0);
    TooltipTrigger::EnableTooltips();
    target.OnPointerEvent(engine::PointerEventType::Enter, at);
    EXPECT_EQ(opened, 1);
}

}  // namespace

TEST(TooltipTrigger, CloseOpenRunsTheLastHoversCloseOnceAndHidesTheWindow) {
    RecordingWindow window;
    SeamSwap shownIn(TooltipTrigger::window, &window);
    auto target = std::make_shared<engine::Widget>("Row");
    int closed = 0;
    TooltipTrigger::OpenOnHover(*target, [](const engine::PointerEventData&) {}, [&] { ++closed; });
    target->OnPointerEvent(engine::PointerEventType::Enter, {});
    TooltipTrigger::CloseOpen();
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(window.hidden, std::vector<const void*>{nullptr}) << "whatever the window shows goes too";
    TooltipTrigger::CloseOpen();
    EXPECT_EQ(closed, 1) << "nothing open: nothing closes twice";
}

TEST(TooltipTrigger, TheTooltipClosesWhenItsRowIsHiddenOrDestroyedUnderThePointer) {
    for (const bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "destroyed" : "hidden");
        auto list = std::make_shared<engine::Widget>("List");
        auto row = list->AddChild<engine::Widget>("Row");
        int closed = 0;
        TooltipTrigger::OpenOnHover(*row, [](const engine::PointerEventData&) {}, [&] { ++closed; });
        row->OnPointerEvent(engine::PointerEventType::Enter, {});
        TooltipTrigger::CloseIfTargetGone();
        EXPECT_EQ(closed, 0) << "the row is still shown";
        if (destroy) {
            row->Destroy();
            row.reset();
        } else {
            list->SetActive(false);
        }
        TooltipTrigger::CloseIfTargetGone();
        EXPECT_EQ(closed, 1);
        TooltipTrigger::CloseIfTargetGone();
        EXPECT_EQ(closed, 1) << "closed once";
    }
}

namespace {

// A trigger's content in the shared window, opened and closed by the pointer
// or by code, as the window is asked for it.
class ContentWindow : public ITooltipWindow {
public:
    std::vector<std::string> shown;
    std::vector<const void*> hidden;
    void Show(const std::string& title, const TooltipText& body, engine::Vector2, const void*) override {
        shown.push_back(title + "|" + body.text);
    }
    void Hide(const void* owner) override { hidden.push_back(owner); }
};

// The tooltip window a test's triggers show in, given back with the test.
struct WindowSwap {
    ContentWindow window;
    SeamSwap<decltype(TooltipTrigger::window)> installed{TooltipTrigger::window, &window};
};

class CutsceneMedia : public IStoryMedia {
public:
    bool running = false;
    bool IsCutsceneRunning() const override { return running; }
};

}  // namespace

// An owner that opens the tooltip itself blocks the pointer: entering opens
// nothing, leaving closes nothing and tells no one; code still opens and
// closes it. Unblocked, leaving closes it and then raises the exit event.
TEST(TooltipTrigger, APointerBlockingTriggerOpensOnlyByCodeAndOnlyAnUnblockedExitIsTold) {
    WindowSwap swap;
    engine::Widget target("Tag");
    TooltipTrigger trigger;
    trigger.nameText = "Alpha - Patrol car";
    trigger.tooltip = std::make_shared<TooltipText>("On patrol");
    int exits = 0;
    bool closedBeforeExit = false;
    auto told = trigger.OnPointerExitTooltip.Subscribe([&] {
        ++exits;
        closedBeforeExit = !swap.window.hidden.empty() && !trigger.displayed;
    });
    TooltipTrigger::ShowOnHover(target, trigger);
    trigger.blockMouseInput = true;
    target.OnPointerEvent(engine::PointerEventType::Enter, {});
    EXPECT_TRUE(swap.window.shown.empty());
    trigger.ShowTooltip({});
    EXPECT_EQ(swap.window.shown, std::vector<std::string>{"Alpha - Patrol car|On patrol"});
    EXPECT_TRUE(trigger.displayed);
    target.OnPointerEvent(engine::PointerEventType::Exit, {});
    EXPECT_TRUE(swap.window.hidden.empty()) << "the pointer leaving a blocked trigger closes nothing";
    EXPECT_EQ(exits, 0);
    trigger.HideToolTip();
    EXPECT_EQ(swap.window.hidden, std::vector<const void*>{&trigger});

    trigger.blockMouseInput = false;
    swap.window.shown.clear();
    swap.window.hidden.clear();
    target.OnPointerEvent(engine::PointerEventType::Enter, {});
    EXPECT_EQ(swap.window.shown.size(), 1u);
    target.OnPointerEvent(engine::PointerEventType::Exit, {});
    EXPECT_EQ(swap.window.hidden, std::vector<const void*>{&trigger});
    EXPECT_EQ(exits, 1);
    EXPECT_TRUE(closedBeforeExit) << "the exit is told after the tooltip closed";
}

// A world object's trigger (a tag on the map) opens on the mouse entering it
// except during a cut-scene, over the interface, while a scene tag's tooltip
// is up or while the pointer is blocked; a scene tag's tooltip and a block
// also keep the mouse leaving from closing it.
TEST(TooltipTrigger, AWorldObjectsTooltipGivesWayToCutscenesTheInterfaceAndASceneTagsTooltip) {
    WindowSwap swap;
    CutsceneMedia media;
    SeamSwap storyMedia(ScenarioServices::media, &media);
    bool overInterface = false;
    SeamSwap over(InputServices::pointerOverInterface, [&] { return overInterface; });
    TooltipTrigger trigger;
    trigger.nameText = "Van - Police van";
    struct Case {
        const char* name;
        bool cutscene, interface, sceneTag, blocked;
        bool opens, exitCloses;
    };
    for (const Case& c : {Case{"free", false, false, false, false, true, true},
                          Case{"cut-scene", true, false, false, false, false, true},
                          Case{"over the interface", false, true, false, false, false, true},
                          Case{"scene tag's tooltip", false, false, true, false, false, false},
                          Case{"blocked", false, false, false, true, false, false}}) {
        SCOPED_TRACE(c.name);
        swap.window.shown.clear();
        swap.window.hidden.clear();
        media.running = c.cutscene;
        overInterface = c.interface;
        TooltipTrigger::IsSceneTagTooltipOn = c.sceneTag;
        trigger.blockMouseInput = c.blocked;
        trigger.MouseEnterObject({});
        EXPECT_EQ(swap.window.shown.size(), c.opens ? 1u : 0u);
        trigger.MouseExitObject();
        EXPECT_EQ(swap.window.hidden.size(), c.exitCloses ? 1u : 0u);
    }
    TooltipTrigger::IsSceneTagTooltipOn = false;
}
