/*
 * Opens and closes tooltips for interface elements and world objects under shared blocking flags.
 * OpenOnHover hooks a widget's enter and exit events and keeps the last opened target with its
 * close in opened_; ShowOnHover builds on it to put a trigger's content in the shared window.
 * World objects come in through MouseEnterObject and MouseExitObject and leave opened_ alone.
 * CloseIfTargetGone and CloseOpen run the remembered close when no exit event has done so.
 */
#include "ui/toolkit/popup/TooltipTrigger.h"

#include "model/input/InputServices.h"
#include "story/services/ScenarioServices.h"

Seam<ITooltipWindow> TooltipTrigger::window{"TooltipTrigger::window"};

void TooltipTrigger::DisableTooltips() {
    tooltipsEnabled_ = false;
    // opened_ is kept, so the hovered target's exit still runs its own close later.
    window.Get().Hide(nullptr);
}

void TooltipTrigger::OpenOnHover(engine::Widget& target, std::function<void(const engine::PointerEventData&)> open,
                                 std::function<void()> close) {
    target.raycastTarget = true;
    auto shared = std::make_shared<std::function<void()>>(std::move(close));
    // Weak, because the target holds these listeners and a strong pointer would keep it alive in a
    // cycle.
    std::weak_ptr<engine::Widget> self = target.weak_from_this();
    target.On(engine::PointerEventType::Enter)
        .AddListener([open = std::move(open), shared, self](const engine::PointerEventData& data) {
            if (blockTooltipTriger || !tooltipsEnabled_ || !open) return;
            open(data);
            // Without a live shared owner CloseIfTargetGone would have nothing to watch, so no
            // record is made.
            if (!self.expired())
                opened_ = {self, [shared] {
                           if (*shared) (*shared)();
                       }};
        });
    target.On(engine::PointerEventType::Exit).AddListener([shared, self](const engine::PointerEventData&) {
        // If the pointer has already entered B, a late exit from A leaves B's record in place.
        if (opened_.target.lock() == self.lock()) opened_ = {};
        if (*shared) (*shared)();
    });
}

void TooltipTrigger::CloseIfTargetGone() {
    if (!opened_.close) return;
    auto target = opened_.target.lock();
    if (target && !target->destroyed() && target->activeInHierarchy()) return;
    // Taken out and cleared before the call, so a tooltip opened by the close itself keeps its new
    // record.
    auto close = std::move(opened_.close);
    opened_ = {};
    close();
}

void TooltipTrigger::CloseOpen() {
    auto close = std::move(opened_.close);
    opened_ = {};
    if (close) close();
    window.Get().Hide(nullptr);
}

void TooltipTrigger::ShowOnHover(engine::Widget& target, TooltipTrigger& trigger) {
    TooltipTrigger* shown = &trigger;
    OpenOnHover(
        target,
        [shown](const engine::PointerEventData& data) {
            // Flags and content are read at each entry, so changes made after the hookup count
            // from the next hover.
            if (shown->blockMouseInput || !shown->enabled || !shown->HasContent()) return;
            shown->ShowTooltip(data.position);
        },
        [shown] { shown->PointerExit(); });
}

void TooltipTrigger::ShowTooltip(engine::Vector2 screenPoint) {
    displayed = true;
    window.Get().Show(nameText, tooltip ? *tooltip : TooltipText(), screenPoint, this);
}

void TooltipTrigger::HideToolTip() {
    displayed = false;
    window.Get().Hide(this);
}

void TooltipTrigger::PointerExit() {
    if (blockMouseInput) return;
    HideToolTip();
    OnPointerExitTooltip.Invoke();
}

void TooltipTrigger::MouseEnterObject(engine::Vector2 screenPoint) {
    if (blockMouseInput || ScenarioServices::Media().IsCutsceneRunning()) return;
    if (IsSceneTagTooltipOn || InputServices::PointerOverInterface()) return;
    if (blockTooltipTriger || !tooltipsEnabled_ || !enabled || !HasContent()) return;
    ShowTooltip(screenPoint);
}

void TooltipTrigger::MouseExitObject() {
    // The enabled and block flags are not asked here, so a tooltip shown before they changed still
    // closes.
    if (IsSceneTagTooltipOn || blockMouseInput) return;
    HideToolTip();
}
