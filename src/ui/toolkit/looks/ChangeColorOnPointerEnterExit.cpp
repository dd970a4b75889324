/*
 * Recolours texts, images and other widgets as the pointer or a control's state changes, and
 * reduces highlight flags to one animator value. ChangeColorOnPointerEnterExit paints fixed enter
 * and exit colours. SelectableExtension takes its colours from the control: pointer events handle
 * highlighting, while LateUpdate catches changes in interactability. Awake has to run first to
 * bind both.
 */
#include "ui/toolkit/looks/ChangeColorOnPointerEnterExit.h"

void ChangeColorOnPointerEnterExit::Attach(const std::shared_ptr<engine::Widget>& element) {
    listeners_.Listen(element, engine::PointerEventType::Enter, [this] { PointEnter(); });
    listeners_.Listen(element, engine::PointerEventType::Exit, [this] { PointExit(); });
}

void ChangeColorOnPointerEnterExit::Paint(engine::Color text, engine::Color images, engine::Color single) {
    for (const auto& t : tabText)
        if (t) t->color = text;
    for (const auto& i : tabImage)
        if (i) i->color = images;
    if (image) image->color = single;
}

void ChangeColorOnPointerEnterExit::PointEnter() { Paint(colorTabTextEnter, colortabImageEnter, colorImageEnter); }
void ChangeColorOnPointerEnterExit::PointExit() { Paint(colorTabTextExit, colortabImageExit, colorImageExit); }

void ChangeColorOnPointerEnterExit::OnEnable() {
    // Enabling paints the enter colours and disabling the exit colours, as if the pointer had come
    // and gone.
    if (changeColorOnEnableDisable) PointEnter();
}

void ChangeColorOnPointerEnterExit::OnDisable() {
    if (changeColorOnEnableDisable) PointExit();
}

void SelectableExtension::Awake(const std::shared_ptr<engine::Selectable>& control) {
    selectable = control;
    if (!selectable) return;
    // Only records the starting state and paints nothing; the graphics keep their colours until
    // the first change or pointer event.
    lastIsInteractable = selectable->IsInteractable();
    listeners_.Listen(selectable, engine::PointerEventType::Enter, [this] { OnPointerEnter(); });
    listeners_.Listen(selectable, engine::PointerEventType::Exit, [this] { OnPointerExit(); });
    hook_ = AfterLayoutHook([this] { LateUpdate(); });
}

void SelectableExtension::SetGraphicColor(engine::Color color) {
    for (const auto& g : transitionGraphics)
        if (g) g->color = color;
}

void SelectableExtension::LateUpdate() {
    if (!selectable) return;
    const bool now = selectable->IsInteractable();
    // Repaints only on a change, so the highlight set by OnPointerEnter is not overwritten after
    // every layout pass.
    if (now == lastIsInteractable) return;
    lastIsInteractable = now;
    SetGraphicColor(now ? selectable->colors.normalColor : selectable->colors.disabledColor);
}

void SelectableExtension::OnPointerEnter() {
    // A control that is not interactable ignores the pointer, so its graphics keep the disabled
    // colour.
    if (selectable && selectable->IsInteractable()) SetGraphicColor(selectable->colors.highlightedColor);
}

void SelectableExtension::OnPointerExit() {
    if (selectable && selectable->IsInteractable()) SetGraphicColor(selectable->colors.normalColor);
}

SelectableBackgroundHighlightState SelectableBackground::GetDisplayState(int32_t flags) {
    using S = SelectableBackgroundHighlightState;
    // The order of this list is the priority: flags 3 (SELECTED and MOUSEOVER) give SELECTED, and
    // flags 6 (MOUSEOVER and WARNING) give WARNING.
    for (S s : {S::DRAGGED, S::WARNING, S::SELECTED, S::MOUSEOVER})
        if (flags & static_cast<int32_t>(s)) return s;
    return S::NONE;
}

void SelectableBackground::SetStateForAnimator(engine::Animator& animator, int32_t flags) {
    animator.SetInteger(kHighlightState, static_cast<int>(GetDisplayState(flags)));
}
