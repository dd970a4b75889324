#include "city/CityWiring.h"

#include "city/input/MapViewInput.h"
#include "city/view/GameCamera.h"
#include "city/view/MapCamera.h"
#include "engine/ui/UiSystem.h"
#include "model/duty/GameManager.h"
#include "model/input/UserInput.h"

namespace {

// The player input reads the map through the city's view of it; the camera
// makes control groups through the duty controller and takes keys only while
// the input does.
void WireMapInput() {
    static MapViewInput view;
    InputServices::mapView = &view;
    GameCamera::hooks().createUnitGroup = [](int group) {
        if (GameManager* manager = GameManager::instance()) manager->CreateUnitGroup(group);
    };
    GameCamera::hooks().pointerOverInterface = [] { return engine::UiSystem::Main().IsPointerOverWidget(); };
    MapCamera::keyInputEnabled = [] { return UserInput::keyInputEnabled; };
}

}  // namespace

void CityWiring::Install() { WireMapInput(); }
