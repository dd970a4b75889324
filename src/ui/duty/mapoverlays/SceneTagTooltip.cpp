#include "ui/duty/mapoverlays/SceneTagTooltip.h"

#include <string>

#include "engine/core/Input.h"
#include "incidents/marker/SceneTag.h"
#include "ui/toolkit/popup/TooltipTrigger.h"

void InstallSceneTagTooltip() {
    SceneTag::tooltip = [](SceneTag& tag, const std::string* name) {
        if (!name) {
            TooltipTrigger::window.Get().Hide(&tag);
            return;
        }
        // Map tags follow the interface's block and the drag switch like every hover tooltip.
        if (TooltipTrigger::blockTooltipTriger || !TooltipTrigger::TooltipsEnabled()) return;
        TooltipText body;
        body.text = *name;
        TooltipTrigger::window.Get().Show(body, engine::Input::MousePosition(), &tag);
    };
}
