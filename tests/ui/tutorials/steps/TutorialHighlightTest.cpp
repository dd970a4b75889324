// The highlight: the dot's target for interface rectangles, its blending and
// its pause while a confirm closes the screen, and the focus step's click test.
#include <gtest/gtest.h>

#include "tests/ui/tutorials/TutorialFixture.h"
#include "ui/tutorials/steps/TutorialSteps.h"

namespace {

using Focus = FocusOnRect::FocusType;
using Slot = TutorialPanelScreenPositions;

class TutorialHighlightTest : public TutorialFixture {
protected:
    // A 200 x 100 button whose lower left corner is at (100, 50) on the screen.
    std::shared_ptr<engine::Button> Target() {
        auto button = manager->canvas->AddChild<engine::Button>("Target");
        button->SetAnchors({0, 0}, {0, 0});
        button->SetPivot({0, 0});
        button->SetAnchoredPosition({100, 50});
        button->SetSizeDelta({200, 100});
        engine::UiSystem::Main().Layout();
        return button;
    }
};

TEST_F(TutorialHighlightTest, ARectanglesDotHasItsCentreRadiusAndInteriors) {
    Make({});
    EXPECT_FLOAT_EQ(TutorialManager::GetRadiusForFocus({0, 0, 200, 100}, Focus::RECT), 10);
    EXPECT_FLOAT_EQ(TutorialManager::GetRadiusForFocus({0, 0, 200, 100}, Focus::CIRCLE), 100);

    auto target = Target();
    manager->HighlightRectRect(*target);
    const DotState& rect = manager->TargetDotState;
    EXPECT_FLOAT_EQ(rect.Position.x, 200 - 640);
    EXPECT_FLOAT_EQ(rect.Position.y, 100 - 360);
    EXPECT_FLOAT_EQ(rect.Radius, 10);
    EXPECT_FLOAT_EQ(rect.Shape, 4);
    EXPECT_FLOAT_EQ(rect.InteriorX, 100);
    EXPECT_FLOAT_EQ(rect.InteriorY, 50);
    manager->HighlightRectRound(*target);
    EXPECT_FLOAT_EQ(manager->TargetDotState.Radius, 100);
    EXPECT_FLOAT_EQ(manager->TargetDotState.Shape, 2);
    EXPECT_FLOAT_EQ(manager->TargetDotState.InteriorX, 0);

    // A rectangle scrolled off the screen sends the dot away, and back.
    target->SetAnchoredPosition({-400, 50});
    engine::UiSystem::Main().Layout();
    manager->UpdateRect(*target, Focus::CIRCLE, nullptr);
    EXPECT_FLOAT_EQ(manager->TargetDotState.Position.x, 2 * 1280);
    EXPECT_FLOAT_EQ(manager->TargetDotState.Position.y, 2 * 720);
    EXPECT_FLOAT_EQ(manager->TargetDotState.Radius, 0);
    target->SetAnchoredPosition({100, 50});
    engine::UiSystem::Main().Layout();
    manager->UpdateRect(*target, Focus::CIRCLE, nullptr);
    EXPECT_FLOAT_EQ(manager->TargetDotState.Position.x, 200 - 640);
    EXPECT_FLOAT_EQ(manager->TargetDotState.Radius, 100);
}

// A blend runs from the state shown towards the target over one second; a
// confirm closes the screen and the blend resumes from where it stood two
// frames after the confirm's end.
TEST_F(TutorialHighlightTest, TheDotBlendsAndWaitsWhileTheScreenIsClosed) {
    Make({});
    auto target = Target();
    manager->HighlightRectRound(*target);
    Frames(30);
    const float halfway = manager->CurrentDotState.Radius;
    EXPECT_GT(halfway, 100);
    EXPECT_LT(halfway, 2000);
    Frames(40);
    EXPECT_FLOAT_EQ(manager->CurrentDotState.Radius, 100);

    manager->ZoomOff();
    Frames(10);
    manager->SetupBackground(true);
    const DotState stopped = manager->CurrentDotState;
    Frames(10);
    EXPECT_FLOAT_EQ(manager->CurrentDotState.Radius, stopped.Radius) << "nothing is blended while the screen is closed";
    manager->SetupBackground(false);
    Frames(2);
    EXPECT_FLOAT_EQ(manager->CurrentDotState.Radius, stopped.Radius) << "two frames are skipped";
    Frames(3);
    EXPECT_GT(manager->CurrentDotState.Radius, stopped.Radius);
}

// A focus step with a button counts a click on the rectangle's left and
// bottom edges, not on its right and top ones; a counted click presses the
// button and ends the step.
TEST_F(TutorialHighlightTest, AFocusClickCountsInsideTheLeftAndBottomEdgesOnly) {
    const struct {
        float x, y;
        bool counts;
    } cases[] = {{100, 50, true}, {299.5f, 149.5f, true}, {300, 100, false}, {200, 150, false}, {99, 100, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        TearDown();
        SetUp();
        std::shared_ptr<engine::Button> target;
        auto focus = Scripted("t_focus", [&target](ScriptedTutorial& t) -> TaskRoutine {
            t.TextStep("", Slot::TOP_LEFT);
            co_yield TaskValue(std::make_shared<FocusOnRect>(target, Focus::CIRCLE));
        });
        Make({focus});
        target = Target();
        int pressed = 0;
        target->onClick.AddListener([&pressed] { ++pressed; });
        manager->StartTutorial("t_focus", true);
        Frames(5);
        EXPECT_TRUE(manager->ShowPulse) << "a focus step without a confirm pulses";
        engine::PointerEventData click;
        click.position = {c.x, c.y};
        manager->OnPointerClick(click);
        Frames(30);
        EXPECT_EQ(pressed, c.counts ? 1 : 0);
        EXPECT_EQ(Running(), !c.counts);
    }
}

}  // namespace
