// Blockers keep a set of reasons; the button is usable only while none is
// left, and its tooltip explains the lowest reason.
#include "engine/core/testing/SeamSwap.h"
#include "ui/toolkit/input/BlockingForReason.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log/Log.h"

namespace {

using R = EButtonInteractableReson;

// Checks how the reasons given to SetBlocking become a button's interactable state, its tooltip
// and the blockingChange event. ButtonFixture wires keys and trigger by hand and counts the flips,
// while a later test lets ExplainReasons do the wiring and reads what reaches a stub tooltip
// window. The remaining tests cover a blocker without a button and the variant that moves a
// widget.
struct ButtonFixture : ::testing::Test {
    std::shared_ptr<engine::Button> button = std::make_shared<engine::Button>();
    std::shared_ptr<TooltipTrigger> trigger = std::make_shared<TooltipTrigger>();
    std::unique_ptr<ButtonInteractableChange> blocker;
    int flips = 0;
    engine::Subscription flipped;
    void Make(R start = R::None) {
        blocker = std::make_unique<ButtonInteractableChange>(button, start);
        // A key's index is the bit position of its reason: ReasonMoney has the value 8, bit 3, and
        // so takes the fourth key. The empty third one belongs to Reason3.
        blocker->keys = {"text.descriptions.NotUnlocked", "text.descriptions.OnlyView", "", "text.descriptions.NoMoney"};
        blocker->buttonToolTipTriger = trigger;
        // Subscribed last, so flips counts only changes made after the set-up. The blocker is null
        // until Make has run.
        flipped = blocker->blockingChange.Subscribe([this] { ++flips; });
    }
};

TEST_F(ButtonFixture, TheLowestReasonLeftExplainsTheBlock) {
    Make();
    blocker->SetBlocking(true, R::ReasonMoney);
    blocker->SetBlocking(true, R::ReasonOnlyView);
    // Removing one of two reasons keeps the button blocked; the explanation now comes from the one
    // that is left.
    blocker->SetBlocking(false, R::ReasonMoney);
    EXPECT_FALSE(button->interactable);
    EXPECT_TRUE(trigger->enabled);
    EXPECT_EQ(blocker->keyTooltip, "text.descriptions.OnlyView");
    ASSERT_TRUE(trigger->tooltip);
    EXPECT_EQ(trigger->tooltip->HexTextColor, "#FFFFFF");
    EXPECT_EQ(trigger->tooltip->textSize, 12);
    EXPECT_EQ(flips, 1) << "only the flip to blocked was raised";

    blocker->SetBlocking(true, R::ReasonProgresData);
    EXPECT_EQ(blocker->keyTooltip, "text.descriptions.NotUnlocked");
    blocker->SetBlocking(false, R::ReasonProgresData);
    // Removing a reason that is already gone changes nothing: reasons form a set, not a count, and
    // ReasonOnlyView still blocks.
    blocker->SetBlocking(false, R::ReasonProgresData);
    blocker->SetBlocking(false, R::ReasonOnlyView);
    EXPECT_TRUE(button->interactable);
    EXPECT_FALSE(trigger->enabled);
    EXPECT_EQ(flips, 2);
}

TEST_F(ButtonFixture, EmptyOrMissingKeys) {
    Make();
    blocker->SetBlocking(true, R::Reason3);
    EXPECT_FALSE(trigger->enabled) << "an empty key explains nothing";
    // Only index 0 remains, so the index 3 of ReasonMoney lies past the end and must be logged as
    // an error.
    blocker->keys.resize(1);
    engine::LogCapture log;
    // Reason3 has to go first, or its lower index 2 would be the one looked up instead of 3.
    blocker->SetBlocking(false, R::Reason3);
    blocker->SetBlocking(true, R::ReasonMoney);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "you shoud add key to tooltip? index=3 buttonBlockReason=8"));
}

TEST_F(ButtonFixture, StartReasonsOfButtonsWaitButPlainBlockersApplyThemAtOnce) {
    button->interactable = true;
    Make(R::ReasonOnlyView);
    EXPECT_FALSE(blocker->Blocking());
    EXPECT_TRUE(button->interactable) << "the configured state until the first SetBlocking or Init";
    blocker->Init();
    EXPECT_TRUE(blocker->Blocking());
    EXPECT_FALSE(button->interactable);

    // The plain blocker has no Init step here: its start reason counts from construction.
    BlockingForReason plain(R::ReasonMoney);
    EXPECT_TRUE(plain.Blocking());
    plain.SetBlocking(false, R::ReasonMoney);
    EXPECT_FALSE(plain.Blocking());
}

class ShownTexts : public ITooltipWindow {
public:
    std::vector<std::string> shown;
    int hides = 0;
    // Keeps just the body text, which is what the test compares with the trigger's tooltip.
    void Show(const std::string&, const TooltipText& body, engine::Vector2, const void*) override { shown.push_back(body.text); }
    void Hide(const void*) override { ++hides; }
};

TEST(BlockingForReason, AnExplainedButtonSaysItsReasonUnderThePointerOnlyWhileBlockedAndOutlivesItsBlocker) {
    ShownTexts window;
    SeamSwap shownIn(TooltipTrigger::window, &window);
    auto button = std::make_shared<engine::Button>();
    auto blocker = std::make_unique<ButtonInteractableChange>(button);
    // The test sets no trigger itself, so the one found below comes from the blocker's own wiring.
    blocker->ExplainReasons({"text.descriptions.NotUnlocked", "text.descriptions.OnlyView", "", "text.descriptions.NoMoney"});
    const engine::PointerEventData at;
    // The events go to the button, not to a trigger, so a text is shown only if the button passes
    // the pointer on.
    auto hover = [&] {
        button->OnPointerEvent(engine::PointerEventType::Enter, at);
        button->OnPointerEvent(engine::PointerEventType::Exit, at);
    };
    hover();
    EXPECT_TRUE(window.shown.empty()) << "a usable button has nothing to explain";

    blocker->SetBlocking(true, R::ReasonOnlyView);
    hover();
    ASSERT_EQ(window.shown.size(), 1u);
    ASSERT_TRUE(blocker->buttonToolTipTriger && blocker->buttonToolTipTriger->tooltip);
    EXPECT_EQ(window.shown[0], blocker->buttonToolTipTriger->tooltip->text);
    EXPECT_EQ(blocker->keyTooltip, "text.descriptions.OnlyView");

    // The button stays on screen after the screen's blocker went.
    blocker.reset();
    const int hidesBefore = window.hides;
    hover();
    EXPECT_EQ(window.shown.size(), 1u) << "no blocker, nothing to say";
    EXPECT_EQ(window.hides, hidesBefore + 1) << "leaving still closes";
}

TEST(BlockingForReason, AMissingButtonIsReportedAndTheReasonsStillKept) {
    // Capturing starts before the blocker is built, so the report is caught whether the
    // constructor or SetBlocking makes it.
    engine::LogCapture log;
    ButtonInteractableChange blocker(nullptr);
    blocker.SetBlocking(true, R::ReasonMoney);
    EXPECT_TRUE(blocker.Blocking());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "ButtonInteractableChange button is null why??"));
}

TEST(BlockingForReason, TheMovingVariantFollowsFlips) {
    BlockingForReason blocker;
    auto rect = std::make_shared<engine::Widget>();
    // The unblocked placement is applied on construction, before any flip; blocking then brings
    // both values to 0.
    ButtonInteractableChangeActionOnEnabelDisabel mover(blocker, rect);
    EXPECT_FLOAT_EQ(rect->anchoredPosition.y, -51.815f);
    EXPECT_FLOAT_EQ(rect->sizeDelta.y, -14.83f);
    blocker.SetBlocking(true, R::Reason3);
    EXPECT_FLOAT_EQ(rect->anchoredPosition.y, 0);
    EXPECT_FLOAT_EQ(rect->sizeDelta.y, 0);
}

}  // namespace
