#include "services/credits/CreditsCommands.h"

#include "app/state/GameState.h"
#include "engine/console/SetCommands.h"
#include "services/credits/CreditsManager.h"

namespace {

// The credits in their own scene, then the main menu, from a game or the menu.
void ShowCredits() { CreditsManager::ShowCreditsAsNewScene(); }

}  // namespace

void CreditsCommands::Register() {
    for (const char* scene : {ManagementState::GAMEPLAY_SCENE, MainMenuState::MAIN_MENU_SCENE})
        engine::SetCommands::Named(scene).Add(engine::SetAccess::Developer,
                                              engine::ConsoleFunctionOf("ShowCredits", &ShowCredits));
}
