/*
 * Drives the UI controls as a user would, with clicks, drags, wheel, keys and passing time, and
 * checks the values, rectangles and events that come out. The control tests place widgets on the
 * fixture's canvas, record callbacks in local lists and compare those lists whole, so a missing,
 * extra or misplaced event fails. Canvas y grows upwards, so what hangs under a widget has the
 * smaller y. Rectangles and shown texts are brought up to date by ui.Layout, which therefore runs
 * between a change and a check that reads them. The screen test at the end uses no canvas and
 * works on state shared by the process.
 */
#include <gtest/gtest.h>

#include "engine/ui/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiSystem.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine {
namespace {

using ControlsFixture = testing::UiFixture;

// When a toggle of the group goes on, the one that was on goes off, and its event comes first:
// "t0-" before "t1+".
TEST_F(ControlsFixture, TogglesInAGroupAreExclusive) {
    auto group = std::make_shared<ToggleGroup>();
    std::vector<std::shared_ptr<Toggle>> toggles;
    std::vector<std::string> changes;
    for (int i = 0; i < 3; ++i) {
        // The toggles are 90 wide and start at x 0, 100 and 200, so a click at x 150 lands on the
        // second.
        auto t = Place<Toggle>(*canvas, "t", {i * 100.0f, 0, 90, 50});
        t->name = "t" + std::to_string(i);
        auto mark = t->AddChild<Image>("Checkmark");
        // The toggle does not own its graphic, as the lock() below shows; the mark lives on as the
        // toggle's child.
        t->graphic = mark;
        t->SetGroup(group);
        t->onValueChanged.AddListener([&changes, n = t->name](bool on) { changes.push_back(n + (on ? "+" : "-")); });
        toggles.push_back(t);
    }
    // Set without an event, so the list compared below holds only what the click caused.
    toggles[0]->SetIsOnWithoutNotify(true);
    ui.Layout();
    Click({150, 25});
    EXPECT_EQ(changes, (std::vector<std::string>{"t0-", "t1+"}));
    EXPECT_EQ(group->ActiveToggles(), (std::vector<Toggle*>{toggles[1].get()}));
    EXPECT_TRUE(toggles[1]->graphic.lock()->activeSelf());
    EXPECT_FALSE(toggles[0]->graphic.lock()->activeSelf());
    // The last one on stays on unless the group allows none.
    changes.clear();
    // Clicking the toggle that is on is refused silently: it stays on and no event is raised.
    Click({150, 25});
    EXPECT_TRUE(toggles[1]->isOn());
    EXPECT_TRUE(changes.empty());
    group->allowSwitchOff = true;
    Click({150, 25});
    EXPECT_FALSE(group->AnyTogglesOn());
    // A toggle that leaves (is destroyed) leaves its group.
    toggles[2]->Destroy();
    // Destroy has already taken the toggle out of the group; this only drops the test's own
    // pointer.
    toggles.pop_back();
    EXPECT_EQ(group->toggles().size(), 2u);
    // Outside a group a toggle flips freely.
    auto lone = Place<Toggle>(*canvas, "lone", {0, 100, 50, 50});
    ui.Layout();
    // Three clicks, an odd number, take it from off to on, off and on again.
    Click({25, 125});
    Click({25, 125});
    Click({25, 125});
    EXPECT_TRUE(lone->isOn());
}

// The slider is 200 wide from x 100, so x 150 is a quarter along: 10 + 0.25 * (20 - 10) = 12.5.
// The drag to 400 is held at the maximum, and the release at the same point adds no third event.
TEST_F(ControlsFixture, SliderFollowsThePointerAndItsLimits) {
    auto slider = Place<Slider>(*canvas, "slider", {100, 100, 200, 20});
    slider->minValue = 10;
    slider->maxValue = 20;
    auto fill = slider->AddChild<Image>("Fill");
    slider->fillRect = fill;
    std::vector<float> values;
    slider->onValueChanged.AddListener([&](float v) { values.push_back(v); });
    ui.Layout();
    ui.PointerDown(-1, {150, 110});  // a quarter along
    ui.PointerMove(-1, {400, 110});  // dragged past the end
    ui.PointerUp(-1, {400, 110});
    ASSERT_EQ(values.size(), 2u);
    EXPECT_NEAR(values[0], 12.5f, 1e-4f);
    EXPECT_EQ(values[1], 20);
    ui.Layout();
    // At the maximum the fill takes the slider's full width.
    EXPECT_NEAR(fill->canvasRect().width, 200, 1e-3f);
    struct Case {
        bool whole;
        SliderDirection dir;
        float set, expect;
    };
    // 13.4 is rounded to 13, -5 is raised to the minimum and 100 is lowered to the maximum. The
    // direction does not affect a value set from code; the last row leaves it right to left for
    // the click below.
    for (Case c : {Case{true, SliderDirection::LeftToRight, 13.4f, 13}, Case{false, SliderDirection::LeftToRight, -5, 10},
                   Case{false, SliderDirection::RightToLeft, 100, 20}}) {
        slider->wholeNumbers = c.whole;
        slider->direction = c.dir;
        slider->SetValue(c.set);
        EXPECT_EQ(slider->value(), c.expect);
    }
    // Right to left: the pointer at the left end is the maximum.
    slider->wholeNumbers = false;
    // The value is 20 after the loop, so it is moved away first; otherwise the click could do
    // nothing and still pass.
    slider->SetValue(15);
    Click({100, 110});
    EXPECT_EQ(slider->value(), 20);
}

TEST_F(ControlsFixture, ScrollViewMovesItsContentWithinBounds) {
    auto view = Place<ScrollView>(*canvas, "scroll", {0, 0, 200, 100});
    auto content = view->AddChild<Widget>("Content");
    // Anchored along the viewport's top edge with the pivot at its own top left, the content keeps
    // its top in place and grows downwards as rows are added.
    content->SetAnchorMin({0, 1});
    content->SetAnchorMax({1, 1});
    content->SetPivot({0, 1});
    content->SetSizeDelta({0, 0});
    content->SetVerticalFit(FitMode::PreferredSize);
    auto& column = content->SetLayoutGroup<VerticalLayoutGroup>();
    // The rows keep their preferred 50, so the content is 10 * 50 = 500 high in a view of 100, and
    // the bar's size is 100 / 500 = 0.2.
    column.SetChildForceExpandHeight(false);
    std::vector<std::shared_ptr<Button>> rows;
    for (int i = 0; i < 10; ++i) {
        auto r = content->AddChild<Button>("Row" + std::to_string(i));
        r->SetPreferredHeight(50);
        rows.push_back(r);
    }
    view->content = content;
    view->horizontal = false;
    auto bar = Place<Scrollbar>(*canvas, "bar", {200, 0, 10, 100});
    view->SetVerticalScrollbar(bar);
    ui.Layout();
    EXPECT_NEAR(content->canvasRect().height, 500, 1e-3f);
    // 1 is the top of the content and 0 its bottom.
    EXPECT_FLOAT_EQ(view->verticalNormalizedPosition(), 1.0f);
    EXPECT_NEAR(bar->size, 0.2f, 1e-4f);

    // Drag the content up by 100: rows 2 and 3 show; a press that drags is no click.
    int clicks = 0;
    rows[2]->onClick.AddListener([&] { ++clicks; });
    // The distance that can be scrolled is 500 - 100 = 400, so a drag of 100 leaves the position
    // at 1 - 100 / 400 = 0.75. Row 2 then fills y 50..100, where the next click lands.
    ui.PointerDown(-1, {50, 50});
    ui.PointerMove(-1, {50, 100});
    ui.PointerMove(-1, {50, 150});
    ui.PointerUp(-1, {50, 150});
    ui.Layout();
    EXPECT_EQ(clicks, 0);
    EXPECT_NEAR(view->verticalNormalizedPosition(), 0.75f, 1e-4f);
    Click({50, 75});
    EXPECT_EQ(clicks, 1);
    // Rows outside the viewport cannot be clicked through the mask.
    EXPECT_EQ(ui.Raycast({50, 120}), nullptr);

    // The wheel and the bar move it too; it stops at the ends.
    ui.Scroll({50, 50}, {0, -100});
    ui.Layout();
    EXPECT_FLOAT_EQ(view->verticalNormalizedPosition(), 0.0f);
    EXPECT_NEAR(content->canvasRect().y, 0, 1e-3f);
    bar->SetValue(1);
    ui.Layout();
    EXPECT_FLOAT_EQ(view->verticalNormalizedPosition(), 1.0f);
    view->SetVerticalNormalizedPosition(0.5f);
    ui.Layout();
    // Half of the 400 has gone up past the view's top at 100, which puts the content's top at 300.
    // The bar follows a position set from code as well.
    EXPECT_NEAR(content->canvasRect().yMax(), 100 + 200, 1e-3f);
    EXPECT_NEAR(bar->value(), 0.5f, 1e-4f);
}

// The list opens downwards from y 400, so the third item spans 280..320 and a click at 300 picks
// it, index 2. The button below covers 300..400 and, as a later sibling, would take the click if
// the list were not drawn above it.
TEST_F(ControlsFixture, DropdownOpensOverEverythingAndPicksAnOption) {
    auto dd = Place<Dropdown>(*canvas, "dd", {100, 400, 200, 40});
    auto caption = dd->AddChild<Text>("Label");
    dd->captionText = caption;
    dd->AddOptions({"Low", "Medium", "High"});
    auto below = Place<Button>(*canvas, "below", {100, 300, 200, 100});  // added later: on top of dd's area
    int belowClicks = 0;
    below->onClick.AddListener([&] { ++belowClicks; });
    std::vector<int> picked;
    dd->onValueChanged.AddListener([&](int v) { picked.push_back(v); });
    ui.Layout();
    EXPECT_EQ(caption->text, "Low");
    Click({150, 420});
    ASSERT_TRUE(dd->IsExpanded());
    ui.Layout();
    // Items are 40 high under the dropdown; "High" is the third.
    Click({150, 400 - 100});
    EXPECT_EQ(picked, (std::vector<int>{2}));
    EXPECT_FALSE(dd->IsExpanded());
    EXPECT_EQ(belowClicks, 0) << "the open list is above later siblings";
    ui.Layout();
    EXPECT_EQ(caption->text, "High");
    // A click outside closes the list without choosing.
    Click({150, 420});
    Click({700, 50});
    EXPECT_FALSE(dd->IsExpanded());
    EXPECT_EQ(picked.size(), 1u);
    // 7 lies past the three options, so the value stays within 0..2 and reads 2.
    dd->SetValueWithoutNotify(7);
    EXPECT_EQ(dd->value(), 2);
}

TEST_F(ControlsFixture, TypingIntoAnInputField) {
    auto field = Place<InputField>(*canvas, "field", {100, 100, 300, 40});
    auto text = field->AddChild<Text>("Text");
    text->Stretch(5, 0, 5, 0);
    auto placeholder = field->AddChild<Text>("Placeholder", "Name...");
    placeholder->Stretch();
    // The field writes what is typed to one text and shows the other only while it is empty.
    field->textComponent = text;
    field->placeholder = placeholder;
    std::vector<std::string> events;
    field->onValueChanged.AddListener([&](const std::string& s) { events.push_back("change:" + s); });
    field->onSubmit.AddListener([&](const std::string& s) { events.push_back("submit:" + s); });
    field->onEndEdit.AddListener([&](const std::string& s) { events.push_back("end:" + s); });
    ui.Layout();
    EXPECT_TRUE(placeholder->activeSelf());

    // Keys do nothing before the field has the focus.
    ui.TextInput("x");
    // False tells the caller that no field used the key.
    EXPECT_FALSE(ui.KeyDown(Key::Backspace));
    Click({200, 120});
    ASSERT_TRUE(field->isFocused());
    ui.TextInput("Zoë");  // ë is two bytes
    ui.TextInput("!");
    EXPECT_EQ(field->text(), "Zoë!");
    ui.KeyDown(Key::Backspace);
    ui.KeyDown(Key::Backspace);
    EXPECT_EQ(field->text(), "Zo") << "backspace removes whole characters";
    // The caret goes between "Z" and "o", so the next character is inserted there and the caret
    // ends up after it, at 2.
    ui.KeyDown(Key::Left);
    ui.TextInput("e");
    EXPECT_EQ(field->text(), "Zeo");
    EXPECT_EQ(field->caretPosition(), 2u);
    ui.KeyDown(Key::Home);
    ui.KeyDown(Key::Right, {true, false});  // shift: select "Z"
    EXPECT_EQ(field->SelectedText(), "Z");
    // Typed text replaces the selection: "Zeo" becomes "Leo".
    ui.TextInput("L");
    EXPECT_EQ(field->text(), "Leo");
    ui.KeyDown(Key::End);
    ui.KeyDown(Key::Delete);  // nothing after the caret
    ui.Layout();
    EXPECT_EQ(text->text, "Leo");
    EXPECT_FALSE(placeholder->activeSelf());
    // Every edit so far has logged a "change:" entry; they are dropped to leave only what Enter
    // raises, the submit before the end.
    events.clear();
    ui.KeyDown(Key::Enter);
    EXPECT_EQ(events, (std::vector<std::string>{"submit:Leo", "end:Leo"}));
    EXPECT_FALSE(field->isFocused());

    // Clicking in again selects everything; typing replaces it; Escape
    // restores the text from before the edit; a click elsewhere ends it.
    Click({200, 120});
    EXPECT_EQ(field->SelectedText(), "Leo");
    ui.TextInput("Max");
    ui.KeyDown(Key::Escape);
    EXPECT_EQ(field->text(), "Leo");
    Click({200, 120});
    // End gives up the selection that the click made; without it "n" would replace "Leo" instead
    // of following it.
    ui.KeyDown(Key::End);
    ui.TextInput("n");
    events.clear();
    Click({700, 500});
    // Losing the focus ends the edit without a submit.
    EXPECT_EQ(events, (std::vector<std::string>{"end:Leon"}));

    struct Case {
        const char* what;
        InputField::ContentType type;
        // 0 means no limit.
        int limit;
        std::vector<std::string> typed;
        std::string expect;
    };
    // Each typed string is one TextInput call. "ëë" is cut to the one character that still fits in
    // 3. A second minus or decimal point is dropped. A string holding a control character is
    // refused whole, so the "a" of "a\x01" is lost too.
    const std::vector<Case> cases = {
        {"limit counts characters", InputField::ContentType::Standard, 3, {"ab", "ëë", "c"}, "abë"},
        {"integers", InputField::ContentType::IntegerNumber, 0, {"-", "1", "x", "2", "-", "."}, "-12"},
        {"decimals", InputField::ContentType::DecimalNumber, 0, {"3", ".", "1", ".", "4"}, "3.14"},
        {"control characters", InputField::ContentType::Standard, 0, {"a\x01", "b", "\n"}, "b"},
    };
    for (const Case& c : cases) {
        field->SetTextWithoutNotify("");
        field->contentType = c.type;
        field->characterLimit = c.limit;
        // Enter at the end of each turn gives up the focus, so the field has to be clicked again
        // before it takes text.
        Click({200, 120});
        for (const auto& t : c.typed) ui.TextInput(t);
        EXPECT_EQ(field->text(), c.expect) << c.what;
        ui.KeyDown(Key::Enter);
    }
    // Password fields show stars.
    field->contentType = InputField::ContentType::Password;
    field->characterLimit = 0;
    field->SetText("pw");
    ui.Layout();
    EXPECT_EQ(text->text, "**");
}

// The panel is open while the bool named by openParameter is true. A bool that was never set reads
// false, so the panel starts closed, with alpha 0 at the first update and no fade to wait for.
TEST_F(ControlsFixture, AnimatorOpensAndClosesAPanelByFade) {
    auto panel = Place<Panel>(*canvas, "panel", {0, 0, 100, 100});
    panel->SetAnimator(std::make_shared<Animator>());
    Animator& anim = *panel->animator();
    anim.openParameter = "open";
    anim.fadeSeconds = 0.5f;
    std::vector<std::string> changed;
    anim.onParameterChanged.AddListener([&](const std::string& n) { changed.push_back(n); });
    ui.Update(0.1f);
    EXPECT_EQ(panel->alpha, 0.0f);
    EXPECT_EQ(ui.Raycast({50, 50}), nullptr) << "a closed panel takes no clicks";
    anim.SetBool("open", true);
    anim.SetBool("open", true);  // unchanged: no second event
    anim.SetInteger("tab", 2);
    // 0.25 of the 0.5 seconds is half the fade; the next 0.5 overshoots its end and alpha stops at
    // 1.
    ui.Update(0.25f);
    EXPECT_NEAR(panel->alpha, 0.5f, 1e-4f);
    EXPECT_TRUE(anim.isAnimating());
    ui.Update(0.5f);
    EXPECT_EQ(panel->alpha, 1.0f);
    EXPECT_EQ(ui.Raycast({50, 50}), panel.get());
    anim.SetBool("open", false);
    // 0.1 of 0.5 seconds leaves the panel still mostly visible, yet it no longer takes clicks.
    ui.Update(0.1f);
    EXPECT_EQ(ui.Raycast({50, 50}), nullptr) << "closing panels stop taking clicks at once";
    EXPECT_GT(panel->alpha, 0.0f);
    // The repeated SetBool adds no entry, while the integer, which has no part in the fade, does.
    EXPECT_EQ(changed, (std::vector<std::string>{"open", "tab", "open"}));
    EXPECT_EQ(anim.GetInteger("tab"), 2);
    EXPECT_FALSE(anim.GetBool("missing"));
}

TEST(ScreenTest, OrientationFollowsTheWindowShape) {
    // Set before the listener is added, so the test starts from a known landscape shape and the
    // first event seen is its own.
    Screen::SetSize(1280, 720);
    std::vector<ScreenOrientation> seen;
    const int id = Screen::OrientationChanged().AddListener([&](ScreenOrientation o) { seen.push_back(o); });
    Screen::SetSize(1000, 700);  // still landscape
    Screen::SetSize(720, 1280);
    Screen::SetSize(700, 1000);
    Screen::SetSize(800, 800);  // square counts as landscape
    // Five sizes give two events: only a change between landscape and portrait is reported, not
    // each new size.
    EXPECT_EQ(seen, (std::vector<ScreenOrientation>{ScreenOrientation::Portrait, ScreenOrientation::LandscapeLeft}));
    EXPECT_FALSE(Screen::IsPortrait());
    // The listener writes to a local vector and the event outlives the test, so it must be removed
    // before the vector goes.
    Screen::OrientationChanged().RemoveListener(id);
    Screen::SetSize(1280, 720);
}

}  // namespace
}  // namespace engine
