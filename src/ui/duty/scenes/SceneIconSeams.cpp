/*
 * Installs two callbacks through which scene tags and scene icons get their pictures from the
 * packaged table; run Install before either asks for symbols.
 */
#include "ui/duty/scenes/SceneIconSeams.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "incidents/live/Incident.h"
#include "incidents/marker/SceneTag.h"
#include "ui/duty/scenes/SceneIconImages.h"
#include "ui/duty/scenes/SceneTypeIcons.h"

void SceneIconSeams::Install() {
    // A scene tag shows the symbols of the scene's own icon set.
    SceneTag::symbolsFor = [](std::int32_t sceneType, const IncidentScene* model) {
        return SceneIconImages::IconsOf(sceneType, model, SceneTypeIcons::Packaged()).symbolIcons;
    };
    // Only a type is known here, so no override, zombie picture or hint can apply.
    UISceneIcon::sceneTypeIcons = [](std::int32_t sceneType) {
        return SceneIconImages::IconsOf(sceneType, SceneTypeIcons::Packaged());
    };
}
