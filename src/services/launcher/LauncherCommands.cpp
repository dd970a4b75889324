/*
 * Hooks a developer-level console command into the main menu scene's command set; running it opens
 * the launcher screen in its non-quitting variant.
 */
#include "services/launcher/LauncherCommands.h"

#include "app/state/GameState.h"
#include "engine/console/SetCommands.h"
#include "services/launcher/Launcher.h"

namespace {

void ShowLauncher() { Hollowmere::Launcher::Show(false); }

}  // namespace

void LauncherCommands::Register() {
    engine::SetCommands::Named(MainMenuState::MAIN_MENU_SCENE)
        .Add(engine::SetAccess::Developer, engine::ConsoleFunctionOf("ShowLauncher", &ShowLauncher));
}
