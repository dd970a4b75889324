// A hover tooltip opens on the pointer's entry only while tooltips are not
// blocked; leaving closes it even during a block, so a tooltip opened just
// before a menu click does not stay up. Switched off, the open tooltip closes
// and none opens until they are on again.
#include "ui/toolkit/popup/TooltipTrigger.h"

#include <gtest/gtest.h>

#include <vector>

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
    TooltipTrigger::window = &window;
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
    TooltipTrigger::window = nullptr;
}

}  // namespace

TEST(TooltipTrigger, CloseOpenRunsTheLastHoversCloseOnceAndHidesTheWindow) {
    RecordingWindow window;
    TooltipTrigger::window = &window;
    auto target = std::make_shared<engine::Widget>("Row");
    int closed = 0;
    TooltipTrigger::OpenOnHover(*target, [](const engine::PointerEventData&) {}, [&] { ++closed; });
    target->OnPointerEvent(engine::PointerEventType::Enter, {});
    TooltipTrigger::CloseOpen();
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(window.hidden, std::vector<const void*>{nullptr}) << "whatever the window shows goes too";
    TooltipTrigger::CloseOpen();
    EXPECT_EQ(closed, 1) << "nothing open: nothing closes twice";
    TooltipTrigger::window = nullptr;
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
