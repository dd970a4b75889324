/*
 * Connects the toolkit's tooltip triggers to the scene's DutyTooltip through a small stateless
 * adapter, and installs the scene tag tooltip as well.
 */
#include "ui/duty/mapoverlays/DutyTooltipSeam.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "ui/duty/mapoverlays/DutyTooltip.h"
#include "ui/duty/mapoverlays/SceneTagTooltip.h"
#include "ui/toolkit/popup/TooltipTrigger.h"

namespace {

// The toolkit's tooltips show in the scene's tooltip window.
class DutyTooltipWindow : public ITooltipWindow {
public:
    void Show(const std::string& title, const TooltipText& body, engine::Vector2 screenPoint,
              const void* owner) override {
        // Looked up on each call, so the adapter holds no window pointer; without a window the
        // request is dropped.
        DutyTooltip* window = DutyTooltip::instance();
        if (!window) return;
        UnitTooltip content;
        content.title = title;
        content.body = body;
        window->Show(content, screenPoint, owner);
    }
    void Hide(const void* owner) override {
        if (DutyTooltip* window = DutyTooltip::instance()) window->Hide(owner);
    }
};

}  // namespace

void DutyTooltipSeam::Install() {
    // Static because TooltipTrigger keeps only its address.
    static DutyTooltipWindow tooltipWindow;
    TooltipTrigger::window = &tooltipWindow;
    InstallSceneTagTooltip();
}
