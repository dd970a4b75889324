#include "ui/toolkit/tooltip/TooltipTrigger.h"

#include "engine/ui/Widget.h"

void TooltipTrigger::ShowOnHover(engine::Widget& target, const TooltipTrigger& trigger) {
    const TooltipTrigger* shown = &trigger;
    target.raycastTarget = true;
    target.On(engine::PointerEventType::Enter).AddListener([shown](const engine::PointerEventData& data) {
        if (blockTooltipTriger || !shown->enabled || !shown->tooltip) return;
        window.Get().Show(*shown->tooltip, data.position, shown);
    });
    target.On(engine::PointerEventType::Exit).AddListener(
        [shown](const engine::PointerEventData&) { window.Get().Hide(shown); });
}
