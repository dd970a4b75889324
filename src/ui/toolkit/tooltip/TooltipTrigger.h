#pragma once
// The tooltip content an element carries for the tooltip windows, and the one
// way a pointer opens them: every hover tooltip goes through `OpenOnHover`, so
// the menus' short block holds for all of them.
#include <functional>
#include <memory>
#include <string>

#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Widget.h"

struct TooltipText {
    std::string text;
    std::string HexTextColor = "#FFFFFF";
    int textSize = 12;
    engine::TextAnchor alignment = engine::TextAnchor::MiddleLeft;
};

class TooltipTrigger {
public:
    // While set no tooltip opens (menus set it for a moment after a click).
    static inline bool blockTooltipTriger = false;
    bool enabled = true;
    std::shared_ptr<TooltipText> tooltip;

    // The pointer entering the target runs `open` unless tooltips are blocked
    // at that moment; leaving runs `close` (a tooltip opened before the block
    // still closes). The target takes pointer events from then on.
    static void OpenOnHover(engine::Widget& target, std::function<void(const engine::PointerEventData&)> open,
                            std::function<void()> close);
};
