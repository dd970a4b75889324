/*
 * Opens and closes tooltips from a widget's pointer events. ShowOnHover builds its two callbacks
 * on OpenOnHover, and all triggers share one window and one enabled flag.
 */
#include "ui/toolkit/tooltip/TooltipTrigger.h"

void TooltipTrigger::DisableTooltips() {
    tooltipsEnabled_ = false;
    window.Get().Hide(nullptr);
}

void TooltipTrigger::OpenOnHover(engine::Widget& target, std::function<void(const engine::PointerEventData&)> open,
                                 std::function<void()> close) {
    target.raycastTarget = true;
    target.On(engine::PointerEventType::Enter).AddListener([open = std::move(open)](const engine::PointerEventData& data) {
        // Both flags are read on each entry, so a change also affects targets registered earlier.
        if (!blockTooltipTriger && tooltipsEnabled_ && open) open(data);
    });
    target.On(engine::PointerEventType::Exit).AddListener([close = std::move(close)](const engine::PointerEventData&) {
        if (close) close();
    });
}

void TooltipTrigger::ShowOnHover(engine::Widget& target, const TooltipTrigger& trigger) {
    // The listeners keep this bare address, so the trigger must outlive the target's use of them.
    const TooltipTrigger* shown = &trigger;
    OpenOnHover(
        target,
        [shown](const engine::PointerEventData& data) {
            if (!shown->enabled || !shown->tooltip) return;
            window.Get().Show(*shown->tooltip, data.position, shown);
        },
        [shown] { window.Get().Hide(shown); });
}
