#pragma once
// A label whose rich-text links open web pages: a click on a link opens its
// address, and while the shared tooltip shows the label a touch that begins
// on a link does too (the tooltip closes on touches elsewhere). Only http and
// https addresses are opened; the system's opener refuses the rest.
#include <memory>
#include <string>

#include "engine/ui/Text.h"
#include "ui/toolkit/layout/AfterLayoutHook.h"
#include "ui/toolkit/input/OnPointerHandler.h"

class OpenLink {
public:
    std::shared_ptr<engine::Text> text;
    std::weak_ptr<engine::Widget> tooltip;  // the shared tooltip, may be absent

    // Binds the label's click and watches touches while the tooltip shows.
    void Start();
    // Opens the link under a screen point (origin lower left); false when
    // there is none or it was refused.
    bool OpenAt(engine::Vector2 screen) const;
    void CheckTouches() const;

private:
    WidgetListeners listeners_;
    AfterLayoutHook hook_;
};
