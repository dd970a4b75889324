/*
 * Adds a developer command to the main menu's console set that writes its argument into a static
 * switch of Cutscenes, so it needs no cut-scene runner.
 */
#include "services/cutscenes/CutsceneCommands.h"

#include "app/state/GameState.h"
#include "engine/console/SetCommands.h"
#include "services/cutscenes/Cutscenes.h"

namespace {

void DebugOptymalizeCutscene(bool turnOnOff) { Cutscenes::OptymalizationExpirementalTurnOffObject = turnOnOff; }

}  // namespace

void CutsceneCommands::Register() {
    engine::SetCommands::Named(MainMenuState::MAIN_MENU_SCENE)
        .Add(engine::SetAccess::Developer,
             engine::ConsoleFunctionOf("DebugOptymalizeCutscene", &DebugOptymalizeCutscene, {"turnOnOff"}));
}
