/*
 * Pointer events set two flags, hovered and pressed, and the selection state is worked out from
 * them at each query. An event updates the flags first, then goes to the Widget handler, and
 * reaches OnInteract only while the control is interactable. DrawColor multiplies the widget's own
 * colour by the colour of the present state.
 */
#include "engine/ui/Selectable.h"

namespace engine {

// The order ranks the states: a held control whose pointer has left still shows Pressed until Up.
SelectionState Selectable::currentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (pressed_) return SelectionState::Pressed;
    if (hovered_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

bool Selectable::HandlesEvent(PointerEventType type) const {
    switch (type) {
        case PointerEventType::Enter:
        case PointerEventType::Exit:
        case PointerEventType::Down:
        case PointerEventType::Up:
            return true;
        default:
            return Widget::HandlesEvent(type);
    }
}

void Selectable::OnPointerEvent(PointerEventType type, const PointerEventData& data) {
    switch (type) {
        case PointerEventType::Enter: hovered_ = true; break;
        case PointerEventType::Exit: hovered_ = false; break;
        // A press that begins while disabled is not remembered, even if the control becomes
        // interactable before Up.
        case PointerEventType::Down: pressed_ = IsInteractable(); break;
        case PointerEventType::Up: pressed_ = false; break;
        default: break;
    }
    Widget::OnPointerEvent(type, data);
    if (IsInteractable()) OnInteract(type, data);
}

void Selectable::OnActiveChanged() {
    // Without this a reactivated control could come back hovered or pressed.
    if (!activeSelf()) hovered_ = pressed_ = false;
}

Color Selectable::DrawColor() const {
    Color s;
    switch (currentSelectionState()) {
        case SelectionState::Normal: s = colors.normalColor; break;
        case SelectionState::Highlighted: s = colors.highlightedColor; break;
        case SelectionState::Pressed: s = colors.pressedColor; break;
        case SelectionState::Disabled: s = colors.disabledColor; break;
    }
    // The multiplier scales alpha too: disabled alpha 0.5 with a multiplier of 2 draws an opaque
    // widget at alpha 1.
    const float m = colors.colorMultiplier;
    return {Mathf::Clamp01(color.r * s.r * m), Mathf::Clamp01(color.g * s.g * m), Mathf::Clamp01(color.b * s.b * m),
            Mathf::Clamp01(color.a * s.a * m)};
}

bool Button::HandlesEvent(PointerEventType type) const {
    return type == PointerEventType::Click || Selectable::HandlesEvent(type);
}

void Button::OnInteract(PointerEventType type, const PointerEventData&) {
    if (type == PointerEventType::Click) onClick.Invoke();
}

void Button::Press() {
    if (IsInteractable()) onClick.Invoke();
}

}  // namespace engine
