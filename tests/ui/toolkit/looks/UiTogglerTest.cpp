// Togglers, groups, tabs, collapsible sections and button lists.
#include "engine/core/testing/SeamSwap.h"
#include "ui/toolkit/looks/UiToggler.h"

#include <gtest/gtest.h>

#include "engine/ui/LayoutGroup.h"
#include "model/duty/DutyServices.h"

namespace {

struct Toggled {
    std::shared_ptr<engine::Button> button = std::make_shared<engine::Button>();
    std::shared_ptr<engine::Widget> target = std::make_shared<engine::Widget>();
    UiToggler toggler{button};
    Toggled() { toggler.Target = target; }
};

TEST(UiToggler, AGroupKeepsOneTargetOpen) {
    Toggled a, b, c;
    UiToggleGroup group;
    group.Add(a.toggler);
    group.Add(b.toggler);
    group.Add(c.toggler);
    int changes = 0;
    auto sub = group.OnToggleChangeEvent.Subscribe([&] { ++changes; });
    a.toggler.DisableOnStart = b.toggler.DisableOnStart = c.toggler.DisableOnStart = true;
    for (Toggled* t : {&a, &b, &c}) t->toggler.Start();
    a.button->Press();
    EXPECT_TRUE(a.toggler.IsToggled());
    b.button->Press();
    EXPECT_TRUE(b.toggler.IsToggled());
    EXPECT_FALSE(a.toggler.IsToggled());
    EXPECT_FALSE(c.toggler.IsToggled());
    EXPECT_EQ(changes, 2);
    b.button->Press();
    EXPECT_TRUE(b.toggler.IsToggled()) << "the open toggler of a group stays open";
    EXPECT_EQ(changes, 3);
}

TEST(UiToggler, AloneItFlipsAndAStateSetBeforeStartWins) {
    Toggled t;
    auto aux = std::make_shared<engine::Widget>();
    t.toggler.AuxTargets.push_back(aux);
    int enabled = 0;
    auto sub = t.toggler.OnTargetEnable.Subscribe([&] { ++enabled; });
    t.toggler.DisableOnStart = false;
    t.toggler.SetState(false);
    t.toggler.Start();
    EXPECT_FALSE(t.toggler.IsToggled()) << "set before the start";
    t.button->Press();
    EXPECT_TRUE(t.toggler.IsToggled());
    EXPECT_TRUE(aux->activeSelf());
    EXPECT_EQ(enabled, 1);
    t.button->Press();
    EXPECT_FALSE(t.toggler.IsToggled());
    EXPECT_FALSE(aux->activeSelf());
}

struct ViewOnlyManagement : IDutyManagementScreens {
    ChangeEvent<bool> change;
    ChangeEvent<bool>& viewOnlyChange() override { return change; }
};

TEST(UiToggler, AViewOnlyChangeClosesTheTargetsThatHideOnDutyEnd) {
    ViewOnlyManagement management;
    SeamSwap screens(DutyServices::managementScreens, &management);
    Toggled hiding, staying;
    hiding.toggler.hideOnDutyEnd = true;
    for (Toggled* t : {&hiding, &staying}) t->toggler.Start();
    for (bool viewOnly : {true, false}) {
        hiding.toggler.SetState(true);
        management.change.Invoke(viewOnly);
        EXPECT_FALSE(hiding.toggler.IsToggled()) << "entering or leaving: " << viewOnly;
        EXPECT_TRUE(staying.toggler.IsToggled());
    }
}

struct RollingCall : IDutyCalls {
    bool IsRollingConversation() const override { return true; }
};

TEST(UiToggler, TheIncidentPanelsTogglerWaitsForTheCall) {
    RollingCall calls;
    SeamSwap rolling(DutyServices::calls, &calls);
    auto button = std::make_shared<engine::Button>();
    auto target = std::make_shared<engine::Widget>();
    IncidentInfoToggler toggler(button);
    toggler.Target = target;
    toggler.DisableOnStart = true;
    toggler.Start();
    button->Press();
    EXPECT_FALSE(toggler.IsToggled());
    DutyServices::calls = nullptr;
    button->Press();
    EXPECT_TRUE(toggler.IsToggled());
}

TEST(TabManager, OneTabAtATime) {
    Tab t0, t1, t2, stray;
    for (Tab* t : {&t0, &t1, &t2, &stray}) {
        t->content = std::make_shared<engine::Widget>();
        t->showTabBtn = std::make_shared<engine::Button>();
        t->showTabImage = std::make_shared<engine::Image>();
    }
    TabManager tabs;
    tabs.tabs = {&t0, &t1, &t2};
    tabs.Start();
    EXPECT_EQ(tabs.selectIndex, 0);
    t2.showTabBtn->Press();
    EXPECT_EQ(tabs.selectIndex, 2);
    EXPECT_TRUE(t2.content->activeSelf());
    EXPECT_FALSE(t0.content->activeSelf());
    EXPECT_FLOAT_EQ(t2.showTabImage->color.a, 0.2f);
    EXPECT_FLOAT_EQ(t0.showTabImage->color.a, 0);
    tabs.ForDispatcherShow();
    EXPECT_TRUE(t0.content->activeSelf() && t1.content->activeSelf());
    EXPECT_FALSE(t2.content->activeSelf());
    tabs.ForDispatcherHide();
    EXPECT_TRUE(t2.content->activeSelf());
    EXPECT_FALSE(t0.content->activeSelf());
    tabs.SelectTab(&stray);
    EXPECT_EQ(tabs.selectIndex, -1);
    EXPECT_FALSE(t0.content->activeSelf() || t1.content->activeSelf() || t2.content->activeSelf());
}

// The opening follows the frame time: a 0.3 s curve opens in 0.3 s of frames,
// whatever the game clock does.
TEST(UiCollapse, ACurveOfThreeTenthsOpensInThreeTenthsOfFrameTime) {
    auto parent = std::make_shared<engine::Widget>();
    auto section = parent->AddChild<UiCollapse>();
    section->SetLayoutGroup<engine::VerticalLayoutGroup>().SetSpacing(8);
    section->Init();
    section->minHeight = 20;
    section->maxHeight = 120;
    section->expandCurve = AnimationCurve::Linear(0.3f);
    EXPECT_FLOAT_EQ(section->layoutElement.preferredHeight, 0);
    int ended = 0;
    section->Expand([&] { ++ended; });
    for (int i = 0; i < 2; ++i) section->Tick(0.125f);
    EXPECT_TRUE(section->Animating());
    EXPECT_NEAR(section->layoutElement.preferredHeight, 20 + 100 * (0.25f / 0.3f), 0.01f);
    section->Tick(0.125f);
    EXPECT_FALSE(section->Animating());
    EXPECT_FLOAT_EQ(section->layoutElement.preferredHeight, 120);
    EXPECT_EQ(ended, 1);
    EXPECT_NEAR(dynamic_cast<engine::VerticalLayoutGroup*>(section->layoutGroup())->spacing, 8, 0.01f);

    section->SetActive(false);
    section->Expand([&] { ++ended; });
    EXPECT_TRUE(section->IsExpanded());
    EXPECT_FALSE(section->Animating()) << "an inactive section changes no height";
    section->SetActive(true);
    section->Collapse();
    for (int i = 0; i < 3; ++i) section->Tick(0.125f);
    EXPECT_FLOAT_EQ(section->layoutElement.preferredHeight, 20);
    EXPECT_EQ(ended, 2) << "the stored action runs at the end of the next animation";
}

TEST(ListOfButtons, AButtonRunsItsActionAndClosesTheList) {
    auto own = std::make_shared<engine::Button>();
    auto holder = std::make_shared<engine::Widget>();
    auto animator = std::make_shared<engine::Animator>();
    ListOfButtons list(own, holder, animator);
    int ran = 0;
    auto b = list.Add({"Sort by name", [&] { ++ran; }});
    EXPECT_EQ(b->title->text, "Sort by name");
    own->Press();
    EXPECT_TRUE(animator->GetBool("isOpen"));
    b->Press();
    EXPECT_EQ(ran, 1);
    EXPECT_FALSE(list.isShown);
    EXPECT_FALSE(animator->GetBool("isOpen"));
}

TEST(ListOfButtons, WithoutAnAnimatorTheListIsShownOnlyWhileOpen) {
    auto own = std::make_shared<engine::Button>();
    auto holder = std::make_shared<engine::Widget>();
    ListOfButtons list(own, holder, nullptr);
    auto b = list.Add({"New squad", [] {}});
    EXPECT_FALSE(holder->activeSelf()) << "closed, it does not cover the rows under it";
    list.OnEnable();
    EXPECT_FALSE(holder->activeSelf());
    own->Press();
    EXPECT_TRUE(holder->activeSelf());
    b->Press();
    EXPECT_FALSE(holder->activeSelf()) << "a button's action closes it";
    own->Press();
    own->Press();
    EXPECT_FALSE(holder->activeSelf());
}

}  // namespace
