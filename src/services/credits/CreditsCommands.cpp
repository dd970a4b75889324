#include "services/credits/CreditsCommands.h"

#include "app/state/GameState.h"
#include "engine/console/SetCommands.h"
#include "services/credits/CreditsManager.h"

namespace {

// The main menu follows the credits.
void ShowCredits() { CreditsManager::ShowCreditsAsNewScene(); }

}  // namespace

void CreditsCommands::Register() {
    engine::SetCommands& set = engine::SetCommands::Named(ManagementState::GAMEPLAY_SCENE);
    set.Add(engine::SetAccess::Developer, engine::ConsoleFunctionOf("ShowCredits", &ShowCredits));
}
