/*
 * Toggle only changes the goal, Update moves openFraction towards it frame by frame, and Apply
 * turns the fraction into position, alpha and clicks; Set skips the slide.
 */
#include "ui/menu/play/MenuDrawer.h"

#include <algorithm>

#include "engine/ui/Widget.h"

bool MenuDrawer::Toggle() {
    if (!drawer || !drawer->activeInHierarchy()) return false;
    isOpen = !isOpen;
    return true;
}

void MenuDrawer::Set(bool open) {
    isOpen = open;
    openFraction = open ? 1.0f : 0.0f;
    Apply();
}

void MenuDrawer::Update(float dt) {
    const float target = isOpen ? 1.0f : 0.0f;
    if (openFraction == target) return;
    // A 0.05 s frame moves the fraction by 0.2; the clamp below makes it land exactly on the
    // target.
    const float step = dt / kSlideSeconds;
    openFraction = isOpen ? std::min(target, openFraction + step) : std::max(target, openFraction - step);
    Apply();
}

void MenuDrawer::Apply() {
    if (!drawer) return;
    drawer->SetAnchoredPosition(engine::Vector2::Lerp(closedPosition, openPosition, openFraction));
    drawer->alpha = openFraction;
    drawer->interactable = drawer->blocksRaycasts = openFraction >= 1.0f;
}
