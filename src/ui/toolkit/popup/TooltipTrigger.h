#pragma once
// The tooltip content an element carries for the tooltip windows, and the one
// way a pointer opens them: every hover tooltip goes through `OpenOnHover`, so
// the menus' short block holds for all of them. The scene's shared tooltip
// window belongs to a screen above the toolkit, which fills the seam.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Widget.h"
#include "foundation/Seam.h"

struct TooltipText {
    std::string text;
    std::string HexTextColor = "#FFFFFF";
    int textSize = 12;
    engine::TextAnchor alignment = engine::TextAnchor::MiddleLeft;
};

// The scene's tooltip window as the toolkit's elements reach it; the default
// shows nothing. An owner hides only what it showed; no owner hides whatever
// is shown.
class ITooltipWindow {
public:
    virtual ~ITooltipWindow() = default;
    virtual void Show(const TooltipText& /*body*/, engine::Vector2 /*screenPoint*/, const void* /*owner*/) {
        SeamBase::DefaultReached("ITooltipWindow::Show");
    }
    virtual void Hide(const void* /*owner*/) { SeamBase::DefaultReached("ITooltipWindow::Hide"); }
};

class TooltipTrigger {
public:
    static inline Seam<ITooltipWindow> window{"TooltipTrigger::window"};
    // While set no tooltip opens (menus set it for a moment after a click).
    static inline bool blockTooltipTriger = false;
    // Off while the player holds a squad row: the open tooltip closes and none
    // opens until they are switched on again.
    static void DisableTooltips();
    static void EnableTooltips() { tooltipsEnabled_ = true; }
    static bool TooltipsEnabled() { return tooltipsEnabled_; }
    bool enabled = true;
    std::shared_ptr<TooltipText> tooltip;

    // The pointer entering the target runs `open` unless tooltips are blocked
    // or off at that moment; leaving runs `close` (a tooltip opened before the block
    // still closes). The target takes pointer events from then on.
    static void OpenOnHover(engine::Widget& target, std::function<void(const engine::PointerEventData&)> open,
                            std::function<void()> close);

    // The trigger's body in the shared window while the pointer is over the
    // target, unless the trigger is disabled or has no body. The trigger is
    // held by the target or one of its parents.
    static void ShowOnHover(engine::Widget& target, const TooltipTrigger& trigger);

    // Runs the close of the tooltip last opened over a target that is no
    // longer shown (destroyed, or hidden with its row): no pointer exit comes
    // then. Called after every layout pass.
    static void CloseIfTargetGone();
    // Closes whatever tooltip is open (the escape menu opening or closing):
    // the last hover's close runs and the shared window hides.
    static void CloseOpen();

private:
    static inline bool tooltipsEnabled_ = true;
    struct Opened {
        std::weak_ptr<engine::Widget> target;
        std::function<void()> close;
    };
    static inline Opened opened_;
};
