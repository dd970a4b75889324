#pragma once
// The tooltip content an element carries for the tooltip windows, and the one
// way a pointer opens them: every hover tooltip goes through `OpenOnHover`, so
// the menus' short block holds for all of them. The scene's shared tooltip
// window belongs to a screen above the toolkit, which fills the seam.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Widget.h"
#include "engine/core/Seam.h"
#include "ui/toolkit/popup/Tooltip.h"

// The scene's tooltip window as the toolkit's elements reach it; the default
// shows nothing. An owner hides only what it showed; no owner hides whatever
// is shown.
class ITooltipWindow {
public:
    virtual ~ITooltipWindow() = default;
    // A title line (none when empty) over the body (none when it has no text).
    virtual void Show(const std::string& /*title*/, const TooltipText& /*body*/, engine::Vector2 /*screenPoint*/,
                      const void* /*owner*/) {
        SeamBase::DefaultReached("ITooltipWindow::Show");
    }
    virtual void Hide(const void* /*owner*/) { SeamBase::DefaultReached("ITooltipWindow::Hide"); }
};

class TooltipTrigger {
public:
    static Seam<ITooltipWindow> window;
    // While set no tooltip opens (menus set it for a moment after a click).
    static inline bool blockTooltipTriger = false;
    // Off while the player holds a squad row: the open tooltip closes and none
    // opens until they are switched on again.
    static void DisableTooltips();
    static void EnableTooltips() { tooltipsEnabled_ = true; }
    static bool TooltipsEnabled() { return tooltipsEnabled_; }
    // While set, world objects' triggers ignore the mouse entering and
    // leaving them: a scene tag's own tooltip is up over them.
    static inline bool IsSceneTagTooltipOn = false;
    bool enabled = true;
    // Set by an owner that opens the tooltip itself: the pointer neither
    // opens nor closes it.
    bool blockMouseInput = false;
    // This trigger's content is the one in the window.
    bool displayed = false;
    std::string nameText;
    std::shared_ptr<TooltipText> tooltip;
    // Raised after the pointer left the element.
    engine::Event<> OnPointerExitTooltip;

    TooltipTrigger() = default;
    TooltipTrigger(const TooltipTrigger&) = delete;
    TooltipTrigger& operator=(const TooltipTrigger&) = delete;

    // Opens the window with the trigger's content whatever the pointer does.
    void ShowTooltip(engine::Vector2 screenPoint);
    void HideToolTip();
    // The pointer left the element: unless the pointer is blocked, the
    // tooltip closes and OnPointerExitTooltip is raised.
    void PointerExit();
    // The mouse entering and leaving a world object that carries the trigger
    // (a tag on the map): nothing during a cut-scene, while the pointer is
    // over the interface (entering) or while a scene tag's tooltip is up.
    void MouseEnterObject(engine::Vector2 screenPoint);
    void MouseExitObject();

    // The pointer entering the target runs `open` unless tooltips are blocked
    // or off at that moment; leaving runs `close` (a tooltip opened before the block
    // still closes). The target takes pointer events from then on.
    static void OpenOnHover(engine::Widget& target, std::function<void(const engine::PointerEventData&)> open,
                            std::function<void()> close);

    // The trigger's content in the shared window while the pointer is over
    // the target, unless the trigger is disabled, blocks the pointer or has
    // nothing to show; leaving raises OnPointerExitTooltip. The trigger is
    // held by the target or one of its parents.
    static void ShowOnHover(engine::Widget& target, TooltipTrigger& trigger);

    // Runs the close of the tooltip last opened over a target that is no
    // longer shown (destroyed, or hidden with its row): no pointer exit comes
    // then. Called after every layout pass.
    static void CloseIfTargetGone();
    // Closes whatever tooltip is open (the escape menu opening or closing):
    // the last hover's close runs and the shared window hides.
    static void CloseOpen();

private:
    bool HasContent() const { return !nameText.empty() || tooltip; }
    static inline bool tooltipsEnabled_ = true;
    struct Opened {
        std::weak_ptr<engine::Widget> target;
        std::function<void()> close;
    };
    static inline Opened opened_;
};
