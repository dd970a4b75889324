// A dropdown builds its panel once at start: the sections' rows in order with
// a line between two sections, placed at the corner its position names, and
// hidden until the button flips it. A row runs its actions and leaves the
// panel open unless they close it.
#include "ui/toolkit/lists/DropdownList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Image.h"

namespace {

using Position = DropdownList::DropdownPosition;

// Reads a built panel back as a list of strings, so a test can compare rows and separators in one
// step. The tests fill in sections, font and position first and then call Start, which builds the
// panel under the button. After that they act through Press on the button or on a row and check
// IsOpen. A child that is not a row appears as its name behind a bar, which keeps separators
// distinct from labels.
std::vector<std::string> Rows(const engine::Widget& panel) {
    std::vector<std::string> rows;
    for (const auto& child : panel.children()) {
        if (auto* row = dynamic_cast<DropdownElement*>(child.get())) rows.push_back(row->optionName->text);
        else rows.push_back("|" + child->name);
    }
    return rows;
}

// Builds one section whose options each carry a single action that records the option's name. The
// action keeps the pointer and not a copy, so the vector must outlive the presses; with null, a
// press records nothing.
DropdownSection Section(std::vector<std::string> names, std::vector<std::string>* clicked = nullptr) {
    DropdownSection section;
    for (const std::string& name : names)
        section.options.push_back({name, {[clicked, name] {
                                       if (clicked) clicked->push_back(name);
                                   }}});
    return section;
}

TEST(DropdownList, RowsAndSeparatorsFollowTheSectionsInOrder) {
    struct Case {
        const char* what;
        std::vector<DropdownSection> sections;
        std::vector<std::string> rows;
    };
    // Separators depend on the number of sections and not on their contents: three sections give
    // two lines, even when the middle one is empty and the lines end up side by side. A single
    // section gives none.
    const std::vector<Case> cases = {
        {"two sections", {Section({"a", "b"}), Section({"c", "d", "e"})},
         {"a", "b", "|DropdownSeparator", "c", "d", "e"}},
        {"one section", {Section({"a"})}, {"a"}},
        {"an empty middle section", {Section({"a"}), Section({}), Section({"b"})},
         {"a", "|DropdownSeparator", "|DropdownSeparator", "b"}},
        {"no sections", {}, {}},
    };
    for (const Case& c : cases) {
        auto button = std::make_shared<engine::Button>("Menu");
        DropdownList list(button);
        // Each colour channel has its own value, so the checks on blue and green below can't pass
        // by reading the wrong channel.
        list.fontColor = {0.2f, 0.4f, 0.6f, 1};
        list.fontSize = 21;
        list.sections = c.sections;
        list.Start();
        ASSERT_TRUE(list.dropdown) << c.what;
        EXPECT_EQ(list.dropdown->parent(), button.get()) << c.what;
        EXPECT_EQ(Rows(*list.dropdown), c.rows) << c.what;
        EXPECT_FALSE(list.IsOpen()) << c.what << ": hidden after start";
        for (const auto& child : list.dropdown->children()) {
            if (auto* row = dynamic_cast<DropdownElement*>(child.get())) {
                EXPECT_EQ(row->optionName->fontSize, 21) << c.what;
                EXPECT_FLOAT_EQ(row->optionName->color.b, 0.6f) << c.what;
            } else {
                // The image is searched for from the separator downwards, so the test does not
                // depend on where in it the line is drawn.
                EXPECT_FLOAT_EQ(child->FindOfType<engine::Image>()->color.g, 0.4f) << c.what << ": the line in the font colour";
            }
        }
        button->Press();
        EXPECT_TRUE(list.IsOpen()) << c.what << ": even an empty panel toggles";
        button->Press();
        EXPECT_FALSE(list.IsOpen()) << c.what;
    }
}

TEST(DropdownList, ThePanelOpensAtTheCornerItsPositionNames) {
    struct Case {
        Position position;
        engine::Vector2 corner;
        // Anchors and pivot share one corner, and the offset is the button's height of 30. For
        // TOP_LEFT the panel's lower edge starts at the button's lower edge and moves up 30, so
        // the panel opens above the button; the BOTTOM positions mirror this with -30.
        float offset;
    };
    const Case cases[] = {{Position::TOP_LEFT, {0, 0}, 30},
                          {Position::TOP_RIGHT, {1, 0}, 30},
                          {Position::BOTTOM_LEFT, {0, 1}, -30},
                          {Position::BOTTOM_RIGHT, {1, 1}, -30}};
    for (const Case& c : cases) {
        auto button = std::make_shared<engine::Button>("Menu");
        // Set before Start, because the panel is placed while it is built.
        button->SetSizeDelta({80, 30});
        DropdownList list(button);
        list.position = c.position;
        list.Start();
        const engine::Widget& panel = *list.dropdown;
        // Printed with a failure to tell which position broke.
        const int which = static_cast<int>(c.position);
        EXPECT_EQ(panel.anchorMin.x, c.corner.x) << which;
        EXPECT_EQ(panel.anchorMin.y, c.corner.y) << which;
        EXPECT_EQ(panel.anchorMax.x, c.corner.x) << which;
        EXPECT_EQ(panel.anchorMax.y, c.corner.y) << which;
        EXPECT_EQ(panel.pivot.x, c.corner.x) << which;
        EXPECT_EQ(panel.pivot.y, c.corner.y) << which;
        EXPECT_EQ(panel.anchoredPosition.x, 0) << which;
        EXPECT_EQ(panel.anchoredPosition.y, c.offset) << which;
    }
}

TEST(DropdownList, ARowRunsItsActionsAndOnlyClosesThePanelWhenOneOfThemDoes) {
    auto button = std::make_shared<engine::Button>("Menu");
    DropdownList list(button);
    std::vector<std::string> clicked;
    list.sections = {Section({"stay"}, &clicked), Section({"leave"}, &clicked)};
    // Added behind the recording action, so one press on this row must both record "leave" and
    // flip the open panel shut. It has to be in place before Start builds the rows.
    list.sections[1].options[0].buttonClickedEvent.push_back([&list] { list.ToggleDropdown(); });
    list.Start();
    button->Press();
    auto* stay = dynamic_cast<DropdownElement*>(list.dropdown->GetChild(0));
    // Child 1 is the separator between the two sections, so the second row is child 2.
    auto* leave = dynamic_cast<DropdownElement*>(list.dropdown->GetChild(2));
    ASSERT_TRUE(stay && leave);
    // Nothing in this row's actions toggles the panel, so it stays open for the next press.
    stay->Press();
    EXPECT_TRUE(list.IsOpen());
    leave->Press();
    EXPECT_FALSE(list.IsOpen());
    EXPECT_EQ(clicked, (std::vector<std::string>{"stay", "leave"}));
}

}  // namespace
