#pragma once
// The tooltip content an element carries for the scene's shared tooltip
// window: whether it opens, and the body it shows. The window itself belongs
// to a screen above the toolkit, which fills the seam.
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/ui/LayoutGroup.h"
#include "foundation/Seam.h"

namespace engine {
class Widget;
}

struct TooltipText {
    std::string text;
    std::string HexTextColor = "#FFFFFF";
    int textSize = 12;
    engine::TextAnchor alignment = engine::TextAnchor::MiddleLeft;
};

// The scene's tooltip window as the toolkit's elements reach it; the default
// shows nothing. An owner hides only what it showed.
class ITooltipWindow {
public:
    virtual ~ITooltipWindow() = default;
    virtual void Show(const TooltipText& /*body*/, engine::Vector2 /*screenPoint*/, const void* /*owner*/) {}
    virtual void Hide(const void* /*owner*/) {}
};

class TooltipTrigger {
public:
    static inline Seam<ITooltipWindow> window{"TooltipTrigger::window"};
    // While set no tooltip opens (menus set it for a moment after a click).
    static inline bool blockTooltipTriger = false;
    bool enabled = true;
    std::shared_ptr<TooltipText> tooltip;

    // While the pointer is over the target the trigger's body shows, unless
    // tooltips are blocked, the trigger is disabled or has no body; leaving
    // hides it. The trigger is held by the target or one of its parents.
    static void ShowOnHover(engine::Widget& target, const TooltipTrigger& trigger);
};
