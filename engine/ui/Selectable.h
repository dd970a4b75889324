#pragma once
// Controls the pointer can operate. A control that is not interactable (or
// under a non-interactable group) still catches the pointer, so a click on a
// disabled button neither acts nor falls through to what lies under it.
#include "engine/ui/Image.h"

namespace engine {

enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

struct ColorBlock {
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1;
};

class Selectable : public Image {
public:
    explicit Selectable(std::string widgetName) : Image(std::move(widgetName)) {}
    ColorBlock colors;

    bool IsInteractable() const { return IsInteractableInHierarchy() && activeInHierarchy(); }
    SelectionState currentSelectionState() const;
    bool isPointerInside() const { return hovered_; }
    bool isPointerDown() const { return pressed_; }

    bool HandlesEvent(PointerEventType type) const override;
    void OnPointerEvent(PointerEventType type, const PointerEventData& data) override;
    Color DrawColor() const override;

protected:
    // The control's own behaviour, only while interactable.
    virtual void OnInteract(PointerEventType, const PointerEventData&) {}
    void OnActiveChanged() override;

private:
    bool hovered_ = false, pressed_ = false;
};

class Button : public Selectable {
public:
    explicit Button(std::string widgetName = "Button") : Selectable(std::move(widgetName)) {}
    UiEvent<> onClick;
    // Which click sound the game plays for this button (its own numbering).
    int clickType = 0;

    bool HandlesEvent(PointerEventType type) const override;
    // A click from code, as the pointer would give it.
    void Press();

protected:
    void OnInteract(PointerEventType type, const PointerEventData& data) override;
};

}  // namespace engine
