/*
 * Pointer events only choose a phase, and Tick does the moving: Filling widens the button and then
 * fills the bar, Emptying runs the two stages backwards, Idle rests. The width and the fill amount
 * are themselves the progress, so a press during Emptying carries on from where they stand. Tick
 * invokes the click when the fill reaches 1, because the base class's own interaction is
 * overridden to do nothing.
 */
#include "ui/toolkit/input/HoldableButton.h"

#include "engine/core/Input.h"

HoldableButton::HoldableButton(std::string widgetName) : engine::Button(std::move(widgetName)) {
    SetTicks(true);
    fillImage = AddChild<engine::Image>("Fill");
    fillImage->Stretch();
    fillImage->type = engine::ImageType::Filled;
    fillImage->fillAmount = 0;
    // The bar and the label ignore raycasts so that a press lands on the button itself.
    fillImage->raycastTarget = false;
    fillImage->color = {1, 1, 1, 0.35f};
    fillImage->SetActive(false);
    progressText = AddChild<engine::Text>("Text");
    progressText->Stretch();
    progressText->alignment = engine::TextAnchor::MiddleCenter;
    progressText->raycastTarget = false;
    SetSizeDelta({height, sizeDelta.y});
}

void HoldableButton::SetProgressText(const std::string& text) {
    if (progressText) progressText->SetText(text);
}

bool HoldableButton::AnythingHeld() {
    return engine::Input::TouchCount() > 0 || engine::Input::GetMouseButton(engine::MouseButton::Left);
}

bool HoldableButton::HandlesEvent(engine::PointerEventType type) const {
    return type == engine::PointerEventType::Down || type == engine::PointerEventType::Up ||
           engine::Button::HandlesEvent(type);
}

void HoldableButton::OnPointerEvent(engine::PointerEventType type, const engine::PointerEventData& data) {
    engine::Button::OnPointerEvent(type, data);
    // While the button is not interactable neither event changes the hold; one already running is
    // left to Tick's polling to end.
    if (!IsInteractable()) return;
    if (type == engine::PointerEventType::Down) {
        pointerDown = true;
        phase_ = Phase::Filling;
    } else if (type == engine::PointerEventType::Up) {
        if (engine::Input::TouchCount() > 0) return;  // another finger keeps the hold
        pointerDown = false;
        StartEmptying();
    }
}

void HoldableButton::StartEmptying() { phase_ = Phase::Emptying; }

void HoldableButton::Tick(float dt) {
    engine::Button::Tick(dt);
    // A pointer lifted outside the button also ends the hold.
    if (pointerDown && phase_ != Phase::Idle && !AnythingHeld()) {
        pointerDown = false;
        StartEmptying();
    }
    if (phase_ == Phase::Filling) {
        if (Width() < maxWidth) {
            // With the default numbers the width grows 2 * 200 = 400 units a second, so 60 to 200
            // takes 0.35 s; the fill then takes 1 / 2 = 0.5 s.
            SetWidth(Width() + dt * fillSpeed * maxWidth);
            if (Width() >= maxWidth) {
                SetWidth(maxWidth);
                fillImage->SetActive(true);
            }
        } else if (fillImage->fillAmount < 1) {
            fillImage->fillAmount += dt * fillSpeed;
            if (fillImage->fillAmount >= 1) {
                fillImage->fillAmount = 1;
                // The action may free the button (a dismissed row): it lives to the end of this tick.
                const std::shared_ptr<engine::Widget> keep = weak_from_this().lock();
                onClick.Invoke();
                fillImage->fillAmount = 0;
                // Emptying rather than Filling, so a finger that stays down does not fire again
                // without a new press.
                phase_ = Phase::Emptying;
            }
        }
    } else if (phase_ == Phase::Emptying) {
        if (fillImage->fillAmount > 0) {
            // A release at 0.6 drains for 0.3 s before the width starts to shrink.
            fillImage->fillAmount -= dt * fillSpeed;
            if (fillImage->fillAmount <= 0) {
                fillImage->fillAmount = 0;
                fillImage->SetActive(false);
            }
        } else if (Width() > height) {
            fillImage->SetActive(false);
            SetWidth(Width() - dt * fillSpeed * maxWidth);
            if (Width() <= height) {
                SetWidth(height);
                phase_ = Phase::Idle;
            }
        } else {
            // Already at the resting width, as after a tap released before the first tick of
            // growth.
            SetWidth(height);
            phase_ = Phase::Idle;
        }
    }
}

void HoldableButton::OnActiveChanged() {
    engine::Button::OnActiveChanged();
    // Only the button's own deactivation resets it, at once and without the shrink.
    if (activeSelf()) return;
    fillImage->fillAmount = 0;
    SetWidth(height);
    fillImage->SetActive(false);
    phase_ = Phase::Idle;
    pointerDown = false;
}
