// The text buttons' highlight: clicks, the toggle's hand-over and the duty
// start.
#include "ui/toolkit/looks/TextGradientSwitcher.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/testing/EngineFixture.h"
#include "model/duty/GameManager.h"

namespace {

const engine::Color kDim{0.62f, 0.68f, 0.76f, 1};

struct TextButton {
    std::shared_ptr<engine::Button> button = std::make_shared<engine::Button>();
    std::shared_ptr<engine::Text> label;
    TextGradientSwitcher switcher;
    TextButton(bool startsOn = false, bool toggle = false) {
        label = button->AddChild<engine::Text>("Title", "Units");
        label->color = kDim;
        switcher.startsOn = startsOn;
        switcher.isToggle = toggle;
    }
    // White with the label's vertex gradient on.
    bool White() const { return label->color == engine::Color::White() && label->enableVertexGradient; }
};

TEST(TextGradientSwitcher, AClickLightsTheLabelAndOnlyAToggleHandsTheLightOver) {
    TextButton plain, toggle(false, true), other;
    toggle.switcher.connectedGradient = &other.switcher;
    for (TextButton* b : {&plain, &toggle, &other}) b->switcher.Attach(b->button);
    EXPECT_EQ(plain.switcher.presetColor, kDim) << "the label's own colour is kept";
    EXPECT_FALSE(plain.switcher.IsOn());

    plain.button->Press();
    EXPECT_TRUE(plain.switcher.IsOn());
    EXPECT_TRUE(plain.White());
    plain.button->Press();
    EXPECT_TRUE(plain.White()) << "a plain switcher that is on stays on";

    toggle.button->Press();
    EXPECT_TRUE(toggle.White());
    EXPECT_FALSE(other.switcher.IsOn());
    toggle.button->Press();
    EXPECT_FALSE(toggle.switcher.IsOn());
    EXPECT_EQ(toggle.label->color, kDim) << "switched off, the label has its own colour again";
    EXPECT_FALSE(toggle.label->enableVertexGradient) << "and no gradient";
    EXPECT_TRUE(other.switcher.IsOn()) << "the toggle hands the light to its connected switcher";
    EXPECT_TRUE(other.White());
}

class TextGradientSwitcherDuty : public engine::testing::EngineFixture {};

TEST_F(TextGradientSwitcherDuty, OneThatStartsOnLightsUpAtEachDutyStartUntilItIsGone) {
    auto managerObject = engine::GameObject::Create("GameManager");
    GameManager* manager = managerObject->AddComponent<GameManager>();
    auto starts = std::make_unique<TextButton>(true);
    TextButton stays;
    starts->switcher.Attach(starts->button);
    stays.switcher.Attach(stays.button);
    EXPECT_FALSE(starts->switcher.IsOn()) << "nothing lights before the duty starts";
    manager->DutyStarted.Invoke();
    EXPECT_TRUE(starts->White());
    EXPECT_FALSE(stays.switcher.IsOn()) << "only one that starts on follows the duty start";
    starts->switcher.GradientOff();
    manager->DutyStarted.Invoke();
    EXPECT_TRUE(starts->White()) << "again at the next duty";

    // A switcher destroyed before its button and the duty leaves neither a
    // click nor a duty-start handler behind.
    std::shared_ptr<engine::Button> button = starts->button;
    starts.reset();
    EXPECT_EQ(button->onClick.listenerCount(), 0);
    manager->DutyStarted.Invoke();
    button->Press();
}

}  // namespace
