/*
 * Builds a click-to-open panel of option rows from named templates and wires each row to its
 * option's actions. Start binds the button, registers the default templates and then spawns the
 * panel, rows and separators, in that order because spawning looks templates up by name. Sections,
 * colours and position are read during that one pass, so they have to be set before Start.
 * Afterwards ToggleDropdown only flips the panel's active flag, and a click on a row runs the
 * actions handed to that row.
 */
#include "ui/toolkit/lists/DropdownList.h"

#include "engine/log/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "foundation/ui/ButtonAssignment.h"
#include "ui/toolkit/looks/UiTemplateDatabase.h"

namespace {
constexpr float kPanelWidth = 232;
constexpr float kRowHeight = 40;
constexpr float kSeparatorHeight = 2;

engine::Image* FirstImage(engine::Widget& tree) { return tree.FindOfType<engine::Image>(); }
}  // namespace

DropdownElement::DropdownElement(std::string widgetName) : engine::Button(std::move(widgetName)) {
    color = {0.16f, 0.22f, 0.32f, 1};
    SetPreferredHeight(kRowHeight);
    optionName = AddChild<engine::Text>("Text");
    optionName->Stretch(8, 0, 8, 0);
    optionName->alignment = engine::TextAnchor::MiddleCenter;
    // Keeps the label out of hit testing, so a click on the text reaches the row's button.
    optionName->raycastTarget = false;
    // The click runs whatever actions the row holds at that moment.
    ButtonAssignment::Assign(*this, [this] { ButtonAction(); }, ClickType::NORMAL);
}

void DropdownElement::Set(const std::string& text, engine::Color textColor, int size,
                          std::vector<std::function<void()>> actions) {
    optionName->SetText(text);
    optionName->SetFontSize(static_cast<float>(size));
    optionName->color = textColor;
    buttonEvent = std::move(actions);
}

void DropdownElement::ButtonAction() {
    // A copy: an action may rebuild what holds the row.
    const auto actions = buttonEvent;
    // Actions run in list order. An empty one is skipped, since calling an empty std::function
    // throws std::bad_function_call.
    for (const auto& action : actions)
        if (action) action();
}

std::shared_ptr<engine::Widget> DropdownElement::BuildTemplate() { return std::make_shared<DropdownElement>(); }

std::shared_ptr<engine::Widget> DropdownList::BuildPanelTemplate() {
    auto panel = std::make_shared<engine::Panel>(kPanelTemplate);
    panel->SetSizeDelta({kPanelWidth, 0});
    // The height of 0 set above is only a start: this fit takes it from the preferred size of the
    // content.
    panel->SetVerticalFit(engine::FitMode::PreferredSize);
    auto& column = panel->SetLayoutGroup<engine::VerticalLayoutGroup>();
    column.SetSpacing(6);
    column.SetPadding({6, 6, 6, 6});
    column.SetChildForceExpandHeight(false);
    return panel;
}

std::shared_ptr<engine::Widget> DropdownList::BuildSeparatorTemplate() {
    auto line = std::make_shared<engine::Widget>(kSeparatorTemplate);
    line->SetPreferredHeight(kSeparatorHeight);
    auto image = line->AddChild<engine::Image>("Line");
    image->Stretch(4, 0, 4, 0);
    image->raycastTarget = false;
    return line;
}

void DropdownList::RegisterTemplates() {
    UiTemplateDatabase& templates = UiTemplateDatabase::Main();
    // A name already taken keeps its template, so a look registered earlier wins and repeated
    // calls add nothing.
    if (!templates.Exists(kPanelTemplate)) templates.Add(kPanelTemplate, &BuildPanelTemplate);
    if (!templates.Exists(DropdownElement::kTemplate)) templates.Add(DropdownElement::kTemplate, &DropdownElement::BuildTemplate);
    if (!templates.Exists(kSeparatorTemplate)) templates.Add(kSeparatorTemplate, &BuildSeparatorTemplate);
}

DropdownList::DropdownList(std::shared_ptr<engine::Button> button) : button_(std::move(button)) {}

void DropdownList::Start() {
    if (!button_) return;
    // The click captures this, so the list must outlive the button's use of the binding.
    ButtonAssignment::Assign(*button_, [this] { ToggleDropdown(); }, ClickType::NORMAL);
    RegisterTemplates();
    CreateDropdown();
}

void DropdownList::CreateDropdown() {
    dropdown = UiTemplateDatabase::Main().Spawn(dropdownTemplate);
    if (!dropdown) return;
    button_->Attach(dropdown);
    // Drawn after the button's own children, over them.
    (void)dropdownSortingOrder;
    dropdown->color = backgroundColor;
    const float h = button_->sizeDelta.y;
    switch (position) {
        case DropdownPosition::TOP_LEFT: SetRectTransform(topLeft, h); break;
        case DropdownPosition::TOP_RIGHT: SetRectTransform(topRight, h); break;
        case DropdownPosition::BOTTOM_LEFT: SetRectTransform(bottomLeft, -h); break;
        case DropdownPosition::BOTTOM_RIGHT: SetRectTransform(bottomRight, -h); break;
    }
    AddOptions();
    dropdown->SetActive(false);
}

// The same corner serves as anchor and pivot, so the panel's corner is placed relative to the
// matching corner of the button. BOTTOM_LEFT on a button 40 high gives corner {0, 1} and offset
// -40, one button height away.
void DropdownList::SetRectTransform(engine::Vector2 corner, float offset) {
    dropdown->SetAnchoredPosition({0, offset});
    dropdown->SetAnchors(corner, corner);
    dropdown->SetPivot(corner);
}

void DropdownList::AddOptions() {
    UiTemplateDatabase& templates = UiTemplateDatabase::Main();
    for (std::size_t s = 0; s < sections.size(); ++s) {
        for (const DropdownOption& option : sections[s].options) {
            std::shared_ptr<engine::Widget> row = templates.Spawn(dropdownOptionTemplate);
            if (!row) continue;
            dropdown->Attach(row);
            // A row template with another root type still shows in the panel, but gets neither
            // text nor actions from the option.
            if (auto* element = dynamic_cast<DropdownElement*>(row.get()))
                element->Set(option.optionName, fontColor, fontSize, option.buttonClickedEvent);
        }
        // Separators stand only between sections: with three, s = 2 ends the loop here after two
        // lines. An empty section still gets its line.
        if (s + 1 == sections.size()) break;
        std::shared_ptr<engine::Widget> separator = templates.Spawn(dropdownSeparatorTemplate);
        if (!separator) continue;
        dropdown->Attach(separator);
        if (engine::Image* image = FirstImage(*separator)) image->color = fontColor;
    }
}

void DropdownList::ToggleDropdown() {
    if (dropdown) dropdown->SetActive(!dropdown->activeSelf());
}

bool DropdownList::IsOpen() const { return dropdown && dropdown->activeSelf(); }

void DropdownList::LogClick(const std::string& name) { engine::Log::Info(name + " clicked"); }
