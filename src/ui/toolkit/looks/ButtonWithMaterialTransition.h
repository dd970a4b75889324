#pragma once
// Looks a button takes from materials and sprites instead of its colours: a
// button that shows its state by its target's material, the press highlight
// of touch screens, and the gradient swap on press.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/ui/Selectable.h"
#include "ui/toolkit/input/OnPointerHandler.h"

class ButtonWithMaterialTransition : public engine::Button {
public:
    explicit ButtonWithMaterialTransition(std::string widgetName = "ButtonWithMaterialTransition");

    std::shared_ptr<engine::Image> materialTransitionTarget;  // this button when not set
    std::shared_ptr<engine::Material> normalMaterial, highlightedMaterial, pressedMaterial, disabledMaterial;

    // The target's material for a state (normal for an unset one).
    void DoStateTransition(engine::SelectionState state);
    void Tick(float deltaTime) override;
    void OnPointerEvent(engine::PointerEventType type, const engine::PointerEventData& data) override;

private:
    engine::Image& Target();
    void ResetToRest();
    std::optional<engine::SelectionState> shown_;
};

class ButtonMobileHighlighter {
public:
    std::shared_ptr<engine::Button> button;  // optional: a disabled one keeps its sprite
    std::shared_ptr<engine::Image> targetedImage;
    std::shared_ptr<engine::Sprite> defaultSprite, highlightSprite;

    // Follows the presses of the element (the button when none is given).
    void Attach(const std::shared_ptr<engine::Widget>& element = nullptr);
    void OnPointerDown();
    void OnPointerUp();

private:
    void Show(const std::shared_ptr<engine::Sprite>& sprite);
    std::string elementName_;
    WidgetListeners listeners_;
};

class SwapGradientOnHover {
public:
    std::vector<std::shared_ptr<engine::Image>> graphics;
    std::shared_ptr<engine::Material> regularGradient, hoverGradient;
    bool useOnDisable = false;

    void Attach(const std::shared_ptr<engine::Widget>& element);
    void OnPointerDown();
    void OnPointerUp();
    void OnDisable();

private:
    void Set(const std::shared_ptr<engine::Material>& material);
    WidgetListeners listeners_;
};
