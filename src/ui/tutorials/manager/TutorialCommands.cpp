/*
 * Registers a developer-level console command, StartTutorial, in the gameplay scene's command set.
 * Its id argument is suggested from the live manager's tutorials, and running it hands the id to
 * the management seam.
 */
#include "ui/tutorials/manager/TutorialCommands.h"

#include "app/state/GameState.h"
#include "engine/console/SetCommands.h"
#include "ui/management/controller/ManagementSeams.h"
#include "ui/tutorials/manager/TutorialManager.h"
#include "ui/tutorials/steps/GenericTutorial.h"

using engine::ConsoleArg;

namespace {

// Outside the player's settings and the played list.
void StartTutorial(const std::string& id) { ManagementSeams::Tutorials().StartTutorialFromConsole(id); }

}  // namespace

std::vector<std::string> TutorialCommands::TutorialIds() {
    std::vector<std::string> ids;
    if (TutorialManager* manager = TutorialManager::instance())
        for (const auto& tutorial : manager->GetTutorials())
            if (tutorial) ids.push_back(tutorial->Id());
    return ids;
}

// TutorialIds is passed as a function, not called here, so registering needs no manager to exist
// yet.
void TutorialCommands::Register() {
    engine::SetCommands::Named(ManagementState::GAMEPLAY_SCENE)
        .Add(engine::SetAccess::Developer,
             engine::ConsoleFunctionOf("StartTutorial", &StartTutorial, {ConsoleArg("id").Suggest(&TutorialIds)}));
}
