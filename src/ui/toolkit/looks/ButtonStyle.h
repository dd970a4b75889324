#pragma once
// Named colour styles of buttons and toggles. The screens' builders are the
// layout tools here: they tag a control with a style id and apply the
// catalogue's colours; nothing applies styles while the game runs.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/Selectable.h"
#include "engine/ui/Toggle.h"

class ButtonStyle {
public:
    std::shared_ptr<engine::Button> button;
    std::shared_ptr<engine::Toggle> toggle;
    std::string id = "default";

    void SetColor(const engine::ColorBlock& colors);
    // The button's colours, else the toggle's; with neither an error and an
    // all-zero block.
    engine::ColorBlock GetColor() const;
};

// Marks a button that styling leaves alone.
struct ButtonStyleIgnore {};

class StyleManager {
public:
    struct StyleColorBlock {
        std::string id;
        engine::ColorBlock colors;
    };
    std::vector<StyleColorBlock> styles;

    const StyleColorBlock* Find(const std::string& id) const;
    // Gives the tagged control its style's colours; false for an unknown id.
    bool Apply(ButtonStyle& style) const;
};

// A button type of its own with no behaviour added.
class CustomButton : public engine::Button {
public:
    using engine::Button::Button;
};
