/*
 * Drives a radio bubble hung on a unit's object through its layout, its rules for which message
 * may replace another, its text formatting and its legibility. Showing a message sets the text and
 * starts the animator at once; a condition given with it starts a routine that keeps the bubble
 * from hiding until the condition turns false. Routine and animator move on with the frames, so
 * the tests change a condition first, run frames, and only then look at the result.
 */
#include <gtest/gtest.h>

#include "app/CameraManager.h"
#include "app/state/LEManager.h"
#include "calls/radio/RadioTooltip.h"
#include "engine/core/GameObject.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutCheck.h"
#include "engine/ui/Text.h"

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
        // A parent off zero makes its part in the layout visible: its x of -0.2 must count as +0.2
        // in the bubble's own position.
        bubble->transform()->parent()->SetLocalPosition({-0.2f, 0, 0});
        RunFrames(1);
    }
    engine::Handle<engine::GameObject> owner;
    // A raw pointer, unlike the owner's handle: it is not cleared when the owner is destroyed, so
    // it must not be read after that.
    RadioTooltip* bubble = nullptr;
    engine::LogCapture log;
};

TEST_F(RadioTooltipTest, LayoutFollowsTheTextWidth) {
    EXPECT_EQ(bubble->Owner(), owner.Get());
    // A text 2.0 wide gives a bubble and a glow that are both 2.3 wide.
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
    // The reveal has begun and hiding is already barred before any frame has run, so a second
    // message in the same frame meets the block too.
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
    // The first message's condition is still true here. Only the condition of the message now
    // shown counts, so a replaced one must not go on holding the bubble.
    other = false;
    RunFrames(2);
    EXPECT_TRUE(bubble->tooltipAnimator.CanHide());
    EXPECT_FALSE(bubble->WaitUntilAndSetAnimatorCanHideRoutine.IsRunning());
    RunFrames(200);
    EXPECT_EQ(bubble->tooltipAnimator.Current(), RadioTooltip::States::State::Hidden);
    // The parts have a state of their own beside the animator's: after Hidden is reached, more
    // frames are given for the text to fade before they are checked.
    RunFrames(120);
    EXPECT_FALSE(bubble->partsOn) << "idle parts switch off once the text has faded";

    bubble->ShowRadioTooltip("rvoice_fire_1", [] { return false; });
    RunFrames(2);
    EXPECT_TRUE(bubble->tooltipAnimator.CanHide());
    // Accepted although it is a plain message, because the bubble before it no longer bars hiding.
    bubble->ShowRadioTooltip("rvoice_go_1");
    EXPECT_EQ(bubble->lastTextMessage, Shown("rvoice_go_1"));

    // This condition never turns false, so only the end of duty can free the bubble, and it must
    // do so within the call, as no frame runs before the checks.
    bubble->ShowRadioTooltip("rvoice_medreq_1", [] { return true; });
    bubble->CleanOnEndDuty();
    EXPECT_TRUE(bubble->tooltipAnimator.CanHide());
    EXPECT_FALSE(bubble->WaitUntilAndSetAnimatorCanHideRoutine.IsRunning());
}

TEST_F(RadioTooltipTest, TheParameterFormatterReadsOnlyItsArgument) {
    EXPECT_EQ(RadioTooltip::FormatText("We have eyes on the {0}.", "robbery"), "We have eyes on the robbery.");
    // An index without an argument, an unclosed brace and a format specification are each refused
    // as a whole. The first shows that nothing is half filled in: its valid {0} stays as written
    // too.
    for (const char* bad : {"{1} and {0}", "open {", "{0:%s%s%s}"}) {
        // A new capture for each string, so that an error logged for an earlier one cannot satisfy
        // the check.
        engine::LogCapture capture;
        EXPECT_EQ(RadioTooltip::FormatText(bad, "x"), bad);
        EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "RadioTooltip stringFromatProblem")) << bad;
    }
}

// The shown bubble's letters read at 4.5:1 or more against its plate over
// a light street and the dark sea, and with a modal's dimming backdrop (the
// duty summary's black at 0.55) laid over both: the backdrop darkens the
// plate and the map, not what the letters are judged by.
TEST_F(RadioTooltipTest, TheShownTextStandsOutOfItsPlateOnAnyMapAndUnderADimmingBackdrop) {
    engine::Camera::SetScreenSize(800, 600);
    auto cameraObject = engine::GameObject::Create("Cameras");
    auto* cameras = cameraObject->AddComponent<CameraManager>();
    auto game = engine::GameObject::Create("GameCamera", cameraObject->transform());
    cameras->gameCamera = game->AddComponent<CameraBase>();
    // Looks down on (5, 0, 5), where the fixture put the unit, so that the bubble lies in view.
    cameras->gameCamera->cam = engine::Camera::TopDown({5, 0, 5}, 2, true);
    bubble->ShowRadioTooltip("rvoice_billgiven_1");
    // Colours are read only at full alpha, as a text still fading in would be judged by a passing
    // value; the extra frame lets the drawn text take up the alpha reached.
    ASSERT_TRUE(RunUntil([&] { return bubble->tooltipAnimator.Alpha() >= 1.0f; }, 120));
    RunFrames(1);
    ASSERT_TRUE(bubble->drawn.Shown());
    const engine::Color letters = bubble->drawn.text->color;
    const engine::Color plate = bubble->drawn.panel->color;
    const engine::Color backdrop{0, 0, 0, 0.55f};
    for (const engine::Color map : {engine::Color{0.95f, 0.94f, 0.91f, 1}, engine::Color{0.12f, 0.12f, 0.16f, 1}}) {
        const engine::Color behind = engine::Composite(plate, map);
        EXPECT_GE(engine::ContrastRatio(letters, behind), 4.5f) << "map r=" << map.r;
        EXPECT_GE(engine::ContrastRatio(letters, engine::Composite(backdrop, behind)), 4.5f)
            << "dimmed, map r=" << map.r;
    }
}

TEST_F(RadioTooltipTest, ABubbleOfAnObjectGoneDoesNothing) {
    bool needed = true;
    bubble->ShowRadioTooltip("rvoice_medreq_1", [&needed] { return needed; });
    engine::Object::Destroy(owner.Get());
    RunFrames(2);
    // The condition ends only after the owner is gone: a routine still waiting on it would wake
    // now and act on a bubble that no longer exists.
    needed = false;
    RunFrames(2);
    EXPECT_FALSE(owner.Get());
}

}  // namespace
