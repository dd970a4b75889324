#include "ui/duty/reinforcements/ReinforcementsSeams.h"

#include "app/loading/SceneLoader.h"
#include "foundation/updates/UpdateSystem.h"
#include "model/input/InputServices.h"
#include "ui/duty/reinforcements/ReinforcementsList.h"

void ReinforcementsSeams::Install() {
    // The reinforcement rows watch for the player's target once a frame and
    // forget the rows of the last gameplay scene before the next.
    UpdateSystem::hooks.reinforcementLabels = [] { ReinforcementsLabel::StaticCustomUpdate(); };
    SceneLoader::RegisterCleanStatic("ReinforcementsLabel", [] { ReinforcementsLabel::CleanStatic(); });
    // Escape drops an armed order before it reaches the escape menu.
    InputServices::escapeTaken = [] { return ReinforcementsLabel::TakesEscape(); };
}
