#include "city/view/CameraSortingSettings.h"

#include "city/view/MapCamera.h"
#include "engine/core/GameObject.h"

void CameraSortingSettings::Start() {
    // A map camera draws through its copy of the engine camera.
    if (auto* map = GetComponent<MapCamera>())
        engine::SetTransparencySort(map->DrawnCamera(), {InstanceTransparencySortMode, InstanceTransparencySortAxis});
}
