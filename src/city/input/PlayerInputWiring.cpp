#include "city/input/PlayerInputWiring.h"

#include <memory>
#include <vector>

#include "app/loading/SceneLoader.h"

#include "city/input/MapViewInput.h"
#include "city/input/UserInput.h"
#include "city/view/GameCamera.h"
#include "city/view/MapCamera.h"
#include "city/view/SelectionManager.h"
#include "engine/console/Console.h"
#include "engine/console/MakeCommand.h"
#include "engine/log/Log.h"
#include "model/duty/GameManager.h"
#include "model/input/InputServices.h"

namespace {

// The duty controller's map input is the player's, and it reads the map
// through the city's view of it; the camera
// makes control groups through the duty controller and takes keys only while
// the input does (whether the pointer is over the interface is the toolkit's
// answer, since it knows the dialogs); the box selection works on the duty controller's selection.
void WireMapInput() {
    InputServices::makeMapInput = [](GameManager& owner) -> std::unique_ptr<IMapInput> {
        return std::make_unique<UserInput>(owner);
    };
    static MapViewInput view;
    InputServices::mapView = &view;
    GameCamera::hooks().createUnitGroup = [](int group) {
        if (GameManager* manager = GameManager::instance()) manager->CreateUnitGroup(group);
    };
    MapCamera::keyInputEnabled = [] { return InputServices::keyInputEnabled; };
    // A box selection starts from an empty selection and counts what it has.
    SelectionManager::hooks().deselectAllUnits = [] {
        if (GameManager* manager = GameManager::instance()) manager->DeselectAllUnits();
    };
    SelectionManager::hooks().selectedUnitCount = [] {
        GameManager* manager = GameManager::instance();
        return manager ? static_cast<int>(manager->SelectedUnits().size()) : 0;
    };
}

// For scripts that open and close the escape menu with the keyboard.
void RegisterEscapeMenuCommand() {
    engine::Console::Instance().RegisterDeveloper(engine::MakeCommand(
        "ShowEscapeMenu", "Logs whether the escape menu is shown", [](const std::vector<engine::ConsoleValue>&) {
            SceneLoader* loader = SceneLoader::instance();
            engine::Log::Info(loader && loader->IsEscActive() ? "Escape menu shown" : "Escape menu hidden");
        }));
}

}  // namespace

void PlayerInputWiring::Install() {
    WireMapInput();
    RegisterEscapeMenuCommand();
}
