/*
 * Registers two developer commands that act as toggles without a flag of their own: the component
 * found on the camera's object is the state. Each call looks its camera up anew, throws when there
 * is none, then destroys the component it finds or adds one.
 */
#include "devtools/helpers/LookCommands.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "app/CameraManager.h"
#include "engine/console/Console.h"
#include "engine/console/MakeCommand.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "services/visuals/VisualHelpers.h"
#include "ui/menu/room/MainMenuRoomCamera.h"
#include "ui/menu/room/RoomAids.h"

void LookCommands::Register() {
    engine::ConsoleParam shader = engine::MakeParam("shader", engine::ConsoleParamKind::Text);
    shader.defaultValue = engine::ConsoleValue(std::string("Unlit"));
    engine::Console::Instance().RegisterDeveloper(engine::MakeCommand(
        "RenderWithShader", "Switches the game camera's replacement shader on or off", {shader},
        [](const std::vector<engine::ConsoleValue>& values) {
            CameraManager* cameras = CameraManager::instance();
            if (!cameras || !cameras->gameCamera) throw std::runtime_error("no game camera");
            engine::GameObject* camera = cameras->gameCamera->gameObject();
            // Its destruction switches it off first, which says so.
            if (auto* on = camera->GetComponent<RenderWithShader>()) {
                // With the component present the typed shader name is not read: a call with
                // another name only removes the current one, and a further call is needed to put
                // the new one on.
                engine::Object::Destroy(on);
                return;
            }
            auto* look = camera->AddComponent<RenderWithShader>();
            // The value list may be empty, so the default is repeated here before values[0] is
            // read; std::get throws when the value holds no string.
            look->ReplaceShader = values.empty() ? std::string("Unlit") : std::get<std::string>(values[0]);
        }));

    engine::Console::Instance().RegisterDeveloper(engine::MakeCommand(
        "MouseLook", "Lets the mouse turn the menu room's camera, or stops it",
        [](const std::vector<engine::ConsoleValue>&) {
            MainMenuRoomCamera* room = MainMenuRoomCamera::instance();
            if (!room) throw std::runtime_error("no menu room camera");
            if (auto* on = room->GetComponent<MouseLookCamera>()) {
                engine::Object::Destroy(on);
                engine::Log::Info("Mouse look OFF");
                return;
            }
            room->gameObject()->AddComponent<MouseLookCamera>();
            engine::Log::Info("Mouse look ON");
        }));
}
