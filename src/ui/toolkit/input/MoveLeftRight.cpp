/*
 * Animates the strip and the pushed control from two flags and their start times: ShowTrash and
 * HideTrash set them, Step works out the positions from the real time elapsed, and Apply writes
 * both widgets.
 */
#include "ui/toolkit/input/MoveLeftRight.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace {
float Now() { return engine::Time::realtimeSinceStartup(); }
}  // namespace

bool MoveLeftRight::IsOnRectTransform(const engine::Rect& b, engine::Vector2 p) {
    return p.x >= b.x && p.x < b.x + b.width && p.y >= b.y && p.y < b.y + b.height;
}

bool MoveLeftRight::IsOnRectTransform(const engine::Widget& rect, engine::Vector2 pointer) {
    return IsOnRectTransform(rect.screenRect(), pointer);
}

void MoveLeftRight::Apply(float t, bool opening) {
    // At t = 0.25 with a shift of 54, opening gives a width of 13.5 and closing 40.5; the control
    // moves left by the same amount.
    const float open = opening ? t : 1 - t;
    if (rectTrash) rectTrash->SetSizeDelta({moveByRectTrash * open, 0});
    if (toMove) toMove->SetAnchoredPosition({-moveByRectTrash * open, 0});
}

void MoveLeftRight::ShowTrash() {
    // An open started while a close still runs leaves the close running.
    cShowTrash = true;
    showStart = Now();
    Apply(0, true);
}

void MoveLeftRight::HideTrash() {
    cShowTrash = cHideTrash = false;
    if (!activeAndEnabled) return;
    cHideTrash = true;
    hideStart = Now();
    // A close starts from the fully open position, even if the opening was only partly done.
    Apply(0, false);
}

void MoveLeftRight::Step() {
    if (cHideTrash) {
        const float elapsed = Now() - hideStart;
        Apply(std::clamp(elapsed / timeShowHideTrash, 0.0f, 1.0f), false);
        if (elapsed >= timeShowHideTrash) cHideTrash = false;
    }
    // Handled after the close, so when both run the opening's position is the one that stays.
    if (cShowTrash) {
        const float elapsed = Now() - showStart;
        Apply(std::clamp(elapsed / timeShowHideTrash, 0.0f, 1.0f), true);
        if (elapsed >= timeShowHideTrash) cShowTrash = false;
    }
}

void MoveLeftRight::OnDisable() {
    if (rectTrash) rectTrash->SetSizeDelta({0, 0});
    if (toMove) toMove->SetAnchoredPosition({0, 0});
    cHideTrash = false;
}
