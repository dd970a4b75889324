/*
 * Registers two console commands that reach the list views through static members of
 * ListViewAbstract, so no list instance is needed.
 */
#include "ui/toolkit/lists/ListCommands.h"

#include "app/state/GameState.h"
#include "engine/console/SetCommands.h"
#include "ui/toolkit/lists/ListViewAbstract.h"

namespace {

// Only sets the flag and never clears it: while it is set, ListView::UpdateList returns before it
// touches any row.
void ODListViewStopUpdate() { ListViewAbstract::stopListUpdates = true; }
void ODBDebugLogVariable() { ListViewAbstract::DebugLogVariable(); }

}  // namespace

void ListCommands::Register() {
    using A = engine::SetAccess;
    using engine::ConsoleFunctionOf;
    engine::SetCommands& gameplay = engine::SetCommands::Named(ManagementState::GAMEPLAY_SCENE);
    const engine::ConsoleCommand stop = ConsoleFunctionOf("ODListViewStopUpdate", &ODListViewStopUpdate);
    gameplay.Add(A::Developer, stop);
    engine::SetCommands::Named(MainMenuState::MAIN_MENU_SCENE).Add(A::Developer, stop);
    gameplay.Add(A::Developer, ConsoleFunctionOf("ODBDebugLogVariable", &ODBDebugLogVariable));
}
