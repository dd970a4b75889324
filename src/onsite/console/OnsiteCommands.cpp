#include "onsite/console/OnsiteCommands.h"

#include <cstdint>
#include <stdexcept>
#include <vector>

#include "app/state/GameState.h"
#include "engine/console/SetCommands.h"
#include "engine/log/Log.h"
#include "model/duty/GameManager.h"
#include "model/squads/ISquadUnit.h"
#include "onsite/stage/OnsiteScene.h"

using engine::Log;

namespace {

// The stage of the first selected unit; none (logged) when it is on none.
OnsiteScene* SelectedUnitsStage() {
    GameManager* manager = GameManager::instance();
    std::vector<ISquadUnit*> selected = manager ? manager->SelectedUnits() : std::vector<ISquadUnit*>{};
    if (selected.empty() || !selected.front()) throw std::runtime_error("no unit selected");
    auto* stage = dynamic_cast<OnsiteScene*>(selected.front()->AtOnsite());
    if (!stage) Log::Warning("Selected unit, don't have assigned onSite'");
    return stage;
}

// Every suspect on the stage takes the damage / 5000.
void DealDamageToOnSiteSuspects(int32_t amount) {
    if (OnsiteScene* stage = SelectedUnitsStage()) stage->DealDamageToAllSuspectOnSite(amount);
}

void DealDamageToOnSiteMembers(int32_t amount) {
    if (OnsiteScene* stage = SelectedUnitsStage()) stage->DealDamageToAllMembersOnSite(amount);
}

void KillAllSuspectsOnSite() {
    if (OnsiteScene* stage = SelectedUnitsStage()) stage->KillAllSuspectOnSite();
}

}  // namespace

void OnsiteCommands::Register() {
    engine::SetCommands& set = engine::SetCommands::Named(ManagementState::GAMEPLAY_SCENE);
    set.Add(engine::SetAccess::Cheat, engine::ConsoleFunctionOf("DealDamageToOnSiteSuspects", &DealDamageToOnSiteSuspects, {"amount"}));
    set.Add(engine::SetAccess::Changing, engine::ConsoleFunctionOf("DealDamageToOnSiteMembers", &DealDamageToOnSiteMembers, {"amount"}));
    set.Add(engine::SetAccess::Cheat, engine::ConsoleFunctionOf("KillAllSuspectsOnSite", &KillAllSuspectsOnSite));
}
