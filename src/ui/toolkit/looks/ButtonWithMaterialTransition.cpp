/*
 * Swaps materials and sprites in response to a control's state and presses.
 * ButtonWithMaterialTransition compares its selection state every tick and also returns to a
 * resting material when nothing touches the screen or the pointer leaves. ButtonMobileHighlighter
 * and SwapGradientOnHover have no tick; they react to the down and up events bound in Attach.
 */
#include "ui/toolkit/looks/ButtonWithMaterialTransition.h"

#include <fmt/format.h>

#include "engine/core/Input.h"
#include "engine/log/Log.h"

namespace {
const char* StateName(engine::SelectionState state) {
    switch (state) {
        case engine::SelectionState::Normal: return "Normal";
        case engine::SelectionState::Highlighted: return "Highlighted";
        case engine::SelectionState::Pressed: return "Pressed";
        case engine::SelectionState::Disabled: return "Disabled";
    }
    return "Selected";
}

// A mouse button held counts as a finger on the screen.
bool Touching() {
    return engine::Input::TouchCount() > 0 || engine::Input::GetMouseButton(engine::MouseButton::Left);
}
}  // namespace

ButtonWithMaterialTransition::ButtonWithMaterialTransition(std::string widgetName)
    : engine::Button(std::move(widgetName)) {
    // Without ticks the button would not notice state changes, since Tick is what calls
    // DoStateTransition.
    SetTicks(true);
}

engine::Image& ButtonWithMaterialTransition::Target() {
    return materialTransitionTarget ? *materialTransitionTarget : *this;
}

void ButtonWithMaterialTransition::DoStateTransition(engine::SelectionState state) {
    std::shared_ptr<engine::Material> material;
    switch (state) {
        case engine::SelectionState::Normal: material = normalMaterial; break;
        case engine::SelectionState::Highlighted: material = highlightedMaterial; break;
        case engine::SelectionState::Pressed: material = pressedMaterial; break;
        case engine::SelectionState::Disabled: material = disabledMaterial; break;
        // Any other state, such as Selected, logs a warning and leaves the local material null, so
        // the normal material is shown.
        default: engine::Log::Warning(fmt::format("Unsupported button state {}", StateName(state)));
    }
    Target().material = material ? material : normalMaterial;
}

// Leaves shown_ alone, so Tick runs the next transition only when the state itself changes.
void ButtonWithMaterialTransition::ResetToRest() {
    Target().material = IsInteractable() ? normalMaterial : disabledMaterial;
}

void ButtonWithMaterialTransition::Tick(float deltaTime) {
    engine::Button::Tick(deltaTime);
    const engine::SelectionState state = currentSelectionState();
    // shown_ starts empty, so the first tick always applies a material. With no finger or left
    // button down, the reset below replaces a highlight within the same tick.
    if (shown_ != state) {
        shown_ = state;
        DoStateTransition(state);
    }
    // A lifted finger never leaves the button highlighted.
    if (!Touching()) ResetToRest();
}

void ButtonWithMaterialTransition::OnPointerEvent(engine::PointerEventType type, const engine::PointerEventData& data) {
    engine::Button::OnPointerEvent(type, data);
    // A finger dragged off is still touching, so Tick would not reset the material; the exit event
    // does.
    if (type == engine::PointerEventType::Exit) ResetToRest();
}

void ButtonMobileHighlighter::Attach(const std::shared_ptr<engine::Widget>& element) {
    // With neither an element nor a button there is nothing to listen to, and no listener is
    // added.
    std::shared_ptr<engine::Widget> on = element ? element : std::static_pointer_cast<engine::Widget>(button);
    if (!on) return;
    elementName_ = on->name;
    // The callbacks capture this, so the highlighter must stay at the same address while they are
    // bound.
    listeners_.Listen(on, engine::PointerEventType::Down, [this] { OnPointerDown(); });
    listeners_.Listen(on, engine::PointerEventType::Up, [this] { OnPointerUp(); });
}

void ButtonMobileHighlighter::Show(const std::shared_ptr<engine::Sprite>& sprite) {
    // A disabled button is a normal case and returns silently; a missing image or sprite is logged
    // with the name of the element.
    if (button && !button->IsInteractable()) return;
    if (!targetedImage || !sprite) {
        engine::Log::Warning(fmt::format("Missing references in {}", elementName_));
        return;
    }
    targetedImage->SetSprite(sprite);
}

void ButtonMobileHighlighter::OnPointerDown() { Show(highlightSprite); }
void ButtonMobileHighlighter::OnPointerUp() { Show(defaultSprite); }

void SwapGradientOnHover::Attach(const std::shared_ptr<engine::Widget>& element) {
    listeners_.Listen(element, engine::PointerEventType::Down, [this] { OnPointerDown(); });
    listeners_.Listen(element, engine::PointerEventType::Up, [this] { OnPointerUp(); });
}

void SwapGradientOnHover::Set(const std::shared_ptr<engine::Material>& material) {
    for (const auto& g : graphics)
        if (g) g->material = material;
}

void SwapGradientOnHover::OnPointerDown() { Set(hoverGradient); }
void SwapGradientOnHover::OnPointerUp() { Set(regularGradient); }
void SwapGradientOnHover::OnDisable() {
    // Restores the regular material when the owner is disabled mid-press, if this option is set.
    if (useOnDisable) Set(regularGradient);
}
