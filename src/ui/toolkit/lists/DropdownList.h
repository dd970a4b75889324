#pragma once
// A button that opens and closes a panel of option rows. The rows come in
// sections, a line between two sections, and each row runs its own actions.
// Everything is configured on the dropdown; Start builds the panel once from
// three named templates and keeps it hidden until the button is clicked. A
// row does not close the panel by itself: options that should close it list
// ToggleDropdown among their actions.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace engine {
class Image;
}  // namespace engine

struct DropdownOption {
    // Shown as given, not localised.
    std::string optionName;
    std::vector<std::function<void()>> buttonClickedEvent;
};

struct DropdownSection {
    std::vector<DropdownOption> options;
};

// One option row: a clickable label whose click runs the option's actions.
class DropdownElement : public engine::Button {
public:
    static constexpr const char* kTemplate = "DropdownElement";
    explicit DropdownElement(std::string widgetName = kTemplate);

    std::shared_ptr<engine::Text> optionName;
    std::vector<std::function<void()>> buttonEvent;

    void Set(const std::string& text, engine::Color color, int fontSize, std::vector<std::function<void()>> actions);
    virtual void ButtonAction();
    // The row's template: a full-width row with its label.
    static std::shared_ptr<engine::Widget> BuildTemplate();
};

class DropdownList {
public:
    enum class DropdownPosition { TOP_LEFT = 0, TOP_RIGHT = 1, BOTTOM_LEFT = 2, BOTTOM_RIGHT = 3 };
    static constexpr const char* kPanelTemplate = "Dropdown";
    static constexpr const char* kSeparatorTemplate = "DropdownSeparator";

    DropdownPosition position = DropdownPosition::BOTTOM_LEFT;
    // The panel is drawn over the dropdown's other children; the order is
    // kept for callers that stack dropdowns.
    int dropdownSortingOrder = 0;
    engine::Color backgroundColor{0.10f, 0.13f, 0.19f, 0.97f};
    engine::Color fontColor{0.92f, 0.94f, 0.97f, 1};
    int fontSize = 18;
    std::vector<DropdownSection> sections;
    std::shared_ptr<engine::Widget> dropdown;
    std::string dropdownTemplate = kPanelTemplate;
    std::string dropdownOptionTemplate = DropdownElement::kTemplate;
    std::string dropdownSeparatorTemplate = kSeparatorTemplate;
    engine::Vector2 topLeft{0, 0}, topRight{1, 0}, bottomLeft{0, 1}, bottomRight{1, 1};

    // The dropdown sits on this button (its object holds the panel).
    explicit DropdownList(std::shared_ptr<engine::Button> button);
    // Binds the button and builds the panel (hidden).
    void Start();
    void ToggleDropdown();
    bool IsOpen() const;
    engine::Button* button() const { return button_.get(); }
    static void LogClick(const std::string& name);

    // The templates of the panel and the separator (the toolkit's wiring
    // registers them with the row's).
    static std::shared_ptr<engine::Widget> BuildPanelTemplate();
    static std::shared_ptr<engine::Widget> BuildSeparatorTemplate();
    static void RegisterTemplates();

private:
    void CreateDropdown();
    void SetRectTransform(engine::Vector2 corner, float offset);
    void AddOptions();
    std::shared_ptr<engine::Button> button_;
};
