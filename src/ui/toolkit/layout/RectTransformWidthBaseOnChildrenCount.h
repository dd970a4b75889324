#pragma once
// Small layout helpers: a strip whose width follows the number of its
// children, and a panel that takes its width from another and sits beside it.
#include <memory>

#include "engine/ui/Widget.h"
#include "ui/toolkit/layout/AfterLayoutHook.h"

class RectTransformWidthBaseOnChildrenCount {
public:
    explicit RectTransformWidthBaseOnChildrenCount(std::shared_ptr<engine::Widget> own);
    float oneChildSize = 50;
    bool onlyActiveChild = false;
    bool updateConstantly = false;

    void UpdateSize();

private:
    std::shared_ptr<engine::Widget> rect_;
    AfterLayoutHook hook_;
};

class OnRectTransformDimensionsChangeSize {
public:
    std::shared_ptr<engine::Widget> toChange, fromChange;
    bool leftPanel = false;

    // Creation: the notch's height comes off `toChange`; then the size
    // follows when enabled and whenever `own` changes size.
    void Awake(const std::shared_ptr<engine::Widget>& own);
    void OnEnable() { Apply(); }
    void Apply();

private:
    std::weak_ptr<engine::Widget> own_;
    engine::Vector2 lastSize_{-1, -1};
    AfterLayoutHook hook_;
};
