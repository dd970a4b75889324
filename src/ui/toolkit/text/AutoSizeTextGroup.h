#pragma once
// Text helpers a panel puts on its labels: a group that shares one fitted
// font size (refitted a frame after each language change), the extra line
// spacing of Chinese and Korean, and a text that catches the pointer only
// when it is long enough to scroll.
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/ui/Text.h"
#include "ui/toolkit/layout/AfterLayoutHook.h"

class AutoSizeTextGroup {
public:
    std::vector<std::shared_ptr<engine::Text>> TextObjects;
    float minSize = 10, maxSize = 40;

    // Follows language changes and schedules the first fit.
    void Awake();
    void ScheduleUpdate();
    bool UpdatePending() const { return pending_.running(); }
    // Fits the widest text and gives the group its size.
    void UpdateSize();
    // The largest size from min to max at which the text fits its box on one
    // line (min when none does).
    static float FittedSize(engine::Text& text, float minSize, float maxSize);

private:
    engine::Subscription language_;
    AfterLayoutHook pending_;
    int framesToWait_ = 0;
};

class LineOffset {
public:
    explicit LineOffset(std::shared_ptr<engine::Text> text) : text_(std::move(text)) {}
    // Every time the text is shown, the first time included.
    void OnEnable();
    static float LineSpacingFor(const std::string& language);

private:
    std::shared_ptr<engine::Text> text_;
};

class TextScrollRaycastTargetSwitcher {
public:
    explicit TextScrollRaycastTargetSwitcher(std::shared_ptr<engine::Text> text);
    std::shared_ptr<engine::Text> text;
    engine::Widget* textParent = nullptr;
    void OnEnable();
};
