#include "onsite/stage/StageHooks.h"

#include <stdexcept>

#include <fmt/format.h>

#include "calls/audio/AudioManager.h"
#include "city/grids/GridsParent.h"
#include "city/grids/BigFireGrid.h"
#include "onsite/tasks/ExtinguishFireTask.h"
#include "onsite/stage/OnsiteScene.h"
#include "units/scene/IUnitScene.h"
#include "units/unit/Unit.h"

void StageHooks::Install() {
    OnsiteScene::backToStation = [](Unit& unit) { unit.TryBackToStation(); };
    // A bomb going off on site sounds through the duty's audio.
    OnsiteScene::playBombExplosion = [] {
        if (AudioManager* audio = AudioManager::instance()) audio->PlayBombExplosion();
    };
    // Fire-fighters on a scene standing on a fire-safe cell of the city's fire
    // grid fight without water.
    ExtinguishFireTask::isFireSafe = [](const OnsiteScene& stage) {
        GridsParent* grids = GridsParent::instance();
        IUnitScene* marker = stage.SceneMarker();
        return grids && grids->FireGrid && marker && grids->FireGrid->IsFireSafe(marker->Position());
    };
}
