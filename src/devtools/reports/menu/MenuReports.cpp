/*
 * Registers two developer commands for the menu, one logging the room camera and the globe, the
 * other the audio. Both look up their objects when run and throw if a needed one is missing, so
 * registering them needs no menu to be loaded.
 */
#include "devtools/reports/menu/MenuReports.h"

#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/console/Console.h"
#include "engine/console/MakeCommand.h"
#include "engine/log/Log.h"
#include "ui/menu/scene/MenuAudio.h"
#include "ui/menu/room/MenuEarth.h"
#include "ui/menu/room/MainMenuRoomCamera.h"

namespace {

// For scripts: the room camera's shot in use and the globe's state and zoom.
void RegisterShowMenuRoom() {
    engine::Console::Instance().RegisterDeveloper(engine::MakeCommand(
        "ShowMenuRoom", "Logs the menu room camera's shot and the globe's state and zoom",
        [](const std::vector<engine::ConsoleValue>&) {
            MainMenuRoomCamera* camera = MainMenuRoomCamera::instance();
            MenuEarth* earth = MenuEarth::instance();
            if (!camera || !earth) throw std::runtime_error("no menu room");
            const char* state = "none";
            // The state is recognised by its class, as the cast fails for any other type. With no
            // current state, or one of another class, the word stays "none".
            if (dynamic_cast<ShowPlaceState*>(earth->currentState.get())) state = "ShowPlace";
            else if (dynamic_cast<IdleRotationState*>(earth->currentState.get())) state = "Idle";
            // The clicker is optional, unlike camera and globe: without it the line is still
            // logged, with zoom=0.00.
            GlobeClicker* clicker = GlobeClicker::instance();
            engine::Log::Info(fmt::format("Menu room shot={} sway={} globe={} zoom={:.2f}",
                                          camera->current ? camera->current->name : "none", camera->idleSway ? "on" : "off",
                                          state, clicker ? clicker->zoomLevel : 0.0f));
        }));
}

// For scripts: the menu audio's source volumes, levels and targets.
void RegisterShowMenuAudio() {
    engine::Console::Instance().RegisterDeveloper(engine::MakeCommand(
        "ShowMenuAudio", "Logs the menu audio's volumes, fade levels and targets",
        [](const std::vector<engine::ConsoleValue>&) {
            MenuAudio* audio = MenuAudio::instance();
            if (!audio) throw std::runtime_error("no menu audio");
            // The audio object words its own report, so a change to the line's format belongs in
            // Describe.
            engine::Log::Info(audio->Describe());
        }));
}

}  // namespace

void MenuReports::Register() {
    RegisterShowMenuAudio();
    RegisterShowMenuRoom();
}
