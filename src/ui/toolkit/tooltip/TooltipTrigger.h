#pragma once
// The tooltip content an element carries for the shared tooltip window (not
// built yet): whether it opens, and the body it shows.
#include <memory>
#include <string>

#include "engine/ui/LayoutGroup.h"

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
};
