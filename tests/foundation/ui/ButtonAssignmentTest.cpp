/*
 * Clicks buttons wired through ButtonAssignment and compares what happens with an expected order
 * of events. The fake sounds, the hooks and the test actions all append words to one shared Trace,
 * so a single comparison covers both which steps ran and their order. Most tests use a fake button
 * with separate lists for authored and added listeners, while the last one repeats the idea on a
 * real engine button.
 */
#include "foundation/ui/ButtonAssignment.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/testing/SeamSwap.h"
#include "engine/ui/Selectable.h"

#include <string>
#include <vector>

namespace {

using Trace = std::vector<std::string>;

// Authored listeners sit in their own list, so RemoveAllListeners cannot reach them, and Click
// runs them before the added ones. That split is what lets a test tell a replaced listener from a
// kept one.
class FakeButton : public IButtonClickEvent {
public:
    void AddListener(std::function<void()> listener) override { added.push_back(std::move(listener)); }
    void RemoveAllListeners() override { added.clear(); }
    void Click() {
        for (auto& l : authored) l();
        for (auto& l : added) l();
    }
    std::vector<std::function<void()>> authored;
    std::vector<std::function<void()>> added;
};

class FakeSounds : public IClickSounds {
public:
    explicit FakeSounds(Trace& trace) : trace(trace) {}
    // An empty condition counts as consent. A condition that returns false leaves no entry in the
    // trace.
    void ButtonClicked(const std::function<bool()>& condition) override {
        if (!condition || condition()) trace.push_back("click sound");
    }
    void BuyClick(const std::function<bool()>& condition) override {
        if (!condition || condition()) trace.push_back("buy sound");
    }
    void PanelShowed() override { trace.push_back("show sound"); }
    void PanelHide() override { trace.push_back("hide sound"); }
    Trace& trace;
};

class ButtonAssignmentTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The flag is read each time the hook is called, not when it is installed, so a test can
        // switch the audio on or off between Assign and Click. A null result means there is no
        // menu audio.
        ButtonAssignment::hooks.menuAudio = [this]() -> IClickSounds* { return audioPresent ? &sounds : nullptr; };
        ButtonAssignment::hooks.gameStateExists = [this] { return gameExists; };
        ButtonAssignment::hooks.unselectDrone = [this] { trace.push_back("unselect drone"); };
    }

    Trace trace;
    FakeSounds sounds{trace};
    bool audioPresent = true;
    bool gameExists = false;
    FakeButton button;
    // The hooks are static while the lambdas set in SetUp capture this fixture. As the last
    // member, the swap is built after the trace, sounds and flags those lambdas use, and is
    // destroyed before them.
    SeamSwap<ButtonAssignmentHooks> buttonAssignmentHooks_{ButtonAssignment::hooks, ButtonAssignmentHooks{}};
};

TEST_F(ButtonAssignmentTest, ClickTypePicksTheSoundThatPrecedesTheAction) {
    struct Case {
        ClickType type;
        bool audioAtAssignment;
        bool audioAtClick;
        Trace expected;
    };
    // NORMAL needs audio only at the click, so false then true still gives the click sound. SHOW
    // and HIDE need it at both moments: missing at either one, the action runs alone.
    const Case cases[] = {
        {ClickType::NONE, true, true, {"action"}},
        {ClickType::NORMAL, true, true, {"click sound", "action"}},
        {ClickType::BUY, true, true, {"buy sound", "action"}},
        {ClickType::SHOW, true, true, {"show sound", "action"}},
        {ClickType::HIDE, true, true, {"hide sound", "action"}},
        // Looked up at click time.
        {ClickType::NORMAL, false, true, {"click sound", "action"}},
        {ClickType::NORMAL, true, false, {"action"}},
        // Needs the menu audio at assignment.
        {ClickType::SHOW, false, true, {"action"}},
        {ClickType::HIDE, true, false, {"action"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        trace.clear();
        audioPresent = c.audioAtAssignment;
        // The same button serves every case. Each Assign has to displace the listener of the case
        // before, or the trace would hold several actions by the later rows.
        ButtonAssignment::Assign(button, [&] { trace.push_back("action"); }, c.type);
        audioPresent = c.audioAtClick;
        button.Click();
        EXPECT_EQ(trace, c.expected);
    }
}

TEST_F(ButtonAssignmentTest, AssignReplacesCodeListenersButKeepsAuthoredOnes) {
    button.authored.push_back([&] { trace.push_back("authored"); });
    ButtonAssignment::AddAction(button, [&] { trace.push_back("other code"); });
    ButtonAssignment::Assign(button, [&] { trace.push_back("first"); }, ClickType::NORMAL);
    ButtonAssignment::Assign(button, [&] { trace.push_back("second"); }, ClickType::BUY);
    ButtonAssignment::AddAction(button, [&] { trace.push_back("extra"); });
    button.Click();
    // The first Assign drops "other code", and the second drops "first" together with its click
    // sound. "extra" stays because it was added after the last Assign.
    EXPECT_EQ(trace, (Trace{"authored", "buy sound", "second", "extra"}));
}

TEST_F(ButtonAssignmentTest, DuringAGameTheDroneIsDeselectedAfterTheAction) {
    gameExists = true;
    ButtonAssignment::Assign(button, [&] { trace.push_back("action"); }, ClickType::NORMAL,
                             [] { return false; });  // vetoes the sound
    // Assigning twice must not stack: one click gives one action and one deselection. The vetoed
    // sound stops neither of them.
    ButtonAssignment::Assign(button, [&] { trace.push_back("action"); }, ClickType::NORMAL,
                             [] { return false; });
    button.Click();
    EXPECT_EQ(trace, (Trace{"action", "unselect drone"}));
}

TEST_F(ButtonAssignmentTest, EngineButtonKeepsListenersPutOnItDirectly) {
    auto button = std::make_shared<engine::Button>("buy");
    button->onClick.AddListener([&] { trace.push_back("authored"); });
    ButtonAssignment::Assign(*button, [&] { trace.push_back("first"); }, ClickType::HIDE);
    ButtonAssignment::AddAction(*button, [&] { trace.push_back("extra"); });
    // This drops "first" and also "extra", which came in through AddAction. The listener put
    // straight on onClick stays, since it was not added through ButtonAssignment.
    ButtonAssignment::Assign(*button, [&] { trace.push_back("second"); }, ClickType::BUY);
    button->Press();
    EXPECT_EQ(trace, (Trace{"authored", "buy sound", "second"}));
    EXPECT_EQ(button->clickType, static_cast<int>(ClickType::BUY));

    // A new button at a freed address starts with no code listeners on record.
    button.reset();
    auto next = std::make_shared<engine::Button>("next");
    next->onClick.AddListener([&] { trace.push_back("next authored"); });
    trace.clear();
    ButtonAssignment::Assign(*next, [&] { trace.push_back("next action"); }, ClickType::NONE);
    next->Press();
    EXPECT_EQ(trace, (Trace{"next authored", "next action"}));
}

}  // namespace
