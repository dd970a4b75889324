/*
 * Sizes one widget from its children or from another widget, with hooks that run after layout
 * passes. The strip recounts its children in a pass while updateConstantly is set, or when
 * UpdateSize is called. The panel helper compares its own widget's size with the last one seen and
 * calls Apply on a difference.
 */
#include "ui/toolkit/layout/RectTransformWidthBaseOnChildrenCount.h"

#include <cmath>

#include "ui/toolkit/layout/DeviceOrientationManager.h"
#include "ui/toolkit/layout/NotchCorrecter.h"

RectTransformWidthBaseOnChildrenCount::RectTransformWidthBaseOnChildrenCount(std::shared_ptr<engine::Widget> own)
    : rect_(std::move(own)) {
    hook_ = AfterLayoutHook([this] {
        if (updateConstantly) UpdateSize();
    });
}

void RectTransformWidthBaseOnChildrenCount::UpdateSize() {
    if (!rect_) return;
    int count = 0;
    for (const auto& child : rect_->children())
        if (!onlyActiveChild || child->activeSelf()) ++count;
    // Three counted children at 50 give a width of 150; the height is kept.
    rect_->SetSizeDelta({oneChildSize * static_cast<float>(count), rect_->sizeDelta.y});
}

void OnRectTransformDimensionsChangeSize::Awake(const std::shared_ptr<engine::Widget>& own) {
    own_ = own;
    const float notch = Notch::GetOffsetY();
    // Subtracted from the current height, so Awake must run once per panel.
    if (notch > 0 && toChange) toChange->SetSizeDelta({toChange->sizeDelta.x, toChange->sizeDelta.y - notch});
    hook_ = AfterLayoutHook([this] {
        // Held weakly, so the watch does not keep the widget alive.
        std::shared_ptr<engine::Widget> w = own_.lock();
        if (!w) return;
        const engine::Vector2 size{w->canvasRect().width, w->canvasRect().height};
        if (size.x != lastSize_.x || size.y != lastSize_.y) {
            lastSize_ = size;
            Apply();
        }
    });
}

void OnRectTransformDimensionsChangeSize::Apply() {
    if (!toChange || !fromChange) return;
    const float width = fromChange->sizeDelta.x;
    // A source width of 1000 gives 1000 in portrait and 330 in landscape.
    const float target = DeviceOrientationManager::IsCurrentOrientationPortrait() ? width : 0.33f * width;
    // Halves to even, as the platform's rounding does.
    const float rounded = std::nearbyint(target);
    toChange->SetSizeDelta({rounded, toChange->sizeDelta.y});
    if (leftPanel) {
        // A left panel at x 0 takes the new width but is not moved.
        if (toChange->anchoredPosition.x == 0) return;
        toChange->SetAnchoredPosition({-rounded, toChange->anchoredPosition.y});
    } else {
        toChange->SetAnchoredPosition({rounded, toChange->anchoredPosition.y});
    }
    toChange->SetAnchoredPosition({toChange->anchoredPosition.x, std::nearbyint(toChange->anchoredPosition.y)});
}
