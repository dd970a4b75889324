#include <gtest/gtest.h>

#include "app/state/LEManager.h"
#include "calls/radio/RadioTooltip.h"
#include "engine/core/GameObject.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/log/Log.h"

namespace {

// The bubble's text of a message: its English text when the process has
// loaded the texts, else the message's name.
std::string Shown(const std::string& messageName) {
    const std::string text = LEManager::Get("text.radio." + messageName + "_short");
    return text.empty() ? messageName : text;
}

class RadioTooltipTest : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        owner = engine::GameObject::Create("Unit 7");
        owner->transform()->SetLocalPosition({5, 0, 5});
        bubble = RadioTooltip::Create(*owner.Get());
        bubble->transform()->parent()->SetLocalPosition({-0.2f, 0, 0});
        RunFrames(1);
    }
    engine::Handle<engine::GameObject> owner;
    RadioTooltip* bubble = nullptr;
    engine::LogCapture log;
};

TEST_F(RadioTooltipTest, LayoutFollowsTheTextWidth) {
    EXPECT_EQ(bubble->Owner(), owner.Get());
    bubble->Layout(2.0f);
    EXPECT_FLOAT_EQ(bubble->bubbleSize.x, 2.3f);
    EXPECT_FLOAT_EQ(bubble->dispatcherLocalPosition.x, -1.305f);
    EXPECT_FLOAT_EQ(bubble->dispatcherLocalPosition.y, -0.321f);
    EXPECT_FLOAT_EQ(bubble->transform()->localPosition().x, 0.37f + 0.2f) << "0.37 + |parent x|";
    EXPECT_FLOAT_EQ(bubble->maskScale.x, 1.38f);
    EXPECT_FLOAT_EQ(bubble->glowSize.x, 2.3f);
}

// A staying bubble blocks a plain one (logged by name) and is replaced by
// another staying one; it lets go when its condition turns false; a
// condition false at once hides normally.
TEST_F(RadioTooltipTest, StayingBubblesBlockPlainOnesUntilTheirConditionEnds) {
    bool needed = true;
    bubble->ShowRadioTooltip("rvoice_medreq_1", [&needed] { return needed; });
    EXPECT_EQ(bubble->tooltipAnimator.Current(), RadioTooltip::States::State::Reveal2);
    EXPECT_FALSE(bubble->tooltipAnimator.CanHide());
    bubble->ShowRadioTooltip("rvoice_spotted_1", nullptr, "Robbery");
    EXPECT_TRUE(log.Contains("not showing message where other meesage is on messageName=rvoice_spotted_1"));
    EXPECT_EQ(bubble->lastTextMessage, Shown("rvoice_medreq_1"));

    bool other = true;
    bubble->ShowRadioTooltip("rvoice_polreq_1", [&other] { return other; });
    EXPECT_EQ(bubble->lastTextMessage, Shown("rvoice_polreq_1"));
    RunFrames(5);
    EXPECT_FALSE(bubble->tooltipAnimator.CanHide());
    other = false;
    RunFrames(2);
    EXPECT_TRUE(bubble->tooltipAnimator.CanHide());
    EXPECT_FALSE(bubble->WaitUntilAndSetAnimatorCanHideRoutine.IsRunning());
    RunFrames(200);
    EXPECT_EQ(bubble->tooltipAnimator.Current(), RadioTooltip::States::State::Hidden);
    RunFrames(120);
    EXPECT_FALSE(bubble->partsOn) << "idle parts switch off once the text has faded";

    bubble->ShowRadioTooltip("rvoice_fire_1", [] { return false; });
    RunFrames(2);
    EXPECT_TRUE(bubble->tooltipAnimator.CanHide());
    bubble->ShowRadioTooltip("rvoice_go_1");
    EXPECT_EQ(bubble->lastTextMessage, Shown("rvoice_go_1"));

    bubble->ShowRadioTooltip("rvoice_medreq_1", [] { return true; });
    bubble->CleanOnEndDuty();
    EXPECT_TRUE(bubble->tooltipAnimator.CanHide());
    EXPECT_FALSE(bubble->WaitUntilAndSetAnimatorCanHideRoutine.IsRunning());
}

TEST_F(RadioTooltipTest, TheParameterFormatterReadsOnlyItsArgument) {
    EXPECT_EQ(RadioTooltip::FormatText("We have eyes on the {0}.", "robbery"), "We have eyes on the robbery.");
    for (const char* bad : {"{1} and {0}", "open {", "{0:%s%s%s}"}) {
        engine::LogCapture capture;
        EXPECT_EQ(RadioTooltip::FormatText(bad, "x"), bad);
        EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "RadioTooltip stringFromatProblem")) << bad;
    }
}

TEST_F(RadioTooltipTest, ABubbleOfAnObjectGoneDoesNothing) {
    bool needed = true;
    bubble->ShowRadioTooltip("rvoice_medreq_1", [&needed] { return needed; });
    engine::Object::Destroy(owner.Get());
    RunFrames(2);
    needed = false;
    RunFrames(2);
    EXPECT_FALSE(owner.Get());
}

}  // namespace
