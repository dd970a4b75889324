#include "ui/duty/mapoverlays/SceneTagTooltip.h"

#include <string>

#include "engine/core/Input.h"
#include "incidents/marker/SceneTag.h"
#include "ui/toolkit/popup/TooltipTrigger.h"

void InstallSceneTagTooltip() {
    // The tag whose tooltip is up: another tag's late exit leaves it up.
    static const SceneTag* shown = nullptr;
    SceneTag::tooltip = [](SceneTag& tag, const std::string* name) {
        if (!name) {
            if (shown == &tag) {
                shown = nullptr;
                TooltipTrigger::IsSceneTagTooltipOn = false;
            }
            TooltipTrigger::window.Get().Hide(&tag);
            return;
        }
        // Map tags follow the interface's block and the drag switch like every hover tooltip.
        if (TooltipTrigger::blockTooltipTriger || !TooltipTrigger::TooltipsEnabled()) return;
        // The scene's tooltip stands over the map objects under the tag until it hides.
        shown = &tag;
        TooltipTrigger::IsSceneTagTooltipOn = true;
        TooltipTrigger::window.Get().Show(*name, TooltipText(), engine::Input::MousePosition(), &tag);
    };
}
