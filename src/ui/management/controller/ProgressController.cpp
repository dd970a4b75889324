/*
 * Keeps the list of squad rows on the screen and switches their controls by career progress and by
 * view-only mode. A row gets both locks when LockSquadFeaturesByProgress is called for it, while a
 * change of the view-only mode reaches all listed rows at once. The list holds plain pointers, so
 * a row must be taken out before it is destroyed.
 */
#include "ui/management/controller/ProgressController.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "model/game/LevelDataHelper.h"
#include "model/game/ProgressData.h"
#include "ui/management/controller/ManagementSeams.h"

void ProgressController::AddNewLabel(INewSquadLabel* label) {
    if (std::find(listLabel.begin(), listLabel.end(), label) != listLabel.end())
        engine::Log::Error("you adding secondTime");
    listLabel.push_back(label);
}

void ProgressController::RemoveFromList(INewSquadLabel* label) {
    auto it = std::find(listLabel.begin(), listLabel.end(), label);
    if (it != listLabel.end()) listLabel.erase(it);
}

// Works on the row passed in, whether or not it is in the list. Adding a member has no progress
// lock here; only view-only mode blocks it.
void ProgressController::LockSquadFeaturesByProgress(INewSquadLabel& label) {
    const ProgressData& progress = LevelDataHelper::GetProgressData();
    label.SetUsableByDispatcherToggleState(progress.dispatchersUnlocked);
    const auto reason = EButtonInteractableReson::ReasonProgresData;
    label.SetLockSquadDelete(progress.newSquadUnlocked, reason);
    label.SetLockVehicleSwap(progress.vehicleSwapUnlocked, reason);
    label.SetLockTeammateSwap(progress.teamMemberSwapUnlocked, reason);
    label.SetLockGearSwap(progress.gearSwapUnlocked, reason);
    // Uses the stored mode, so a row created while view-only is on starts out blocked.
    LockByViewOnly(label);
}

void ProgressController::SetBlockByOnlyViewMode(bool viewOnly) {
    // Stored before the loop because LockByViewOnly reads the field.
    viewOnlny = viewOnly;
    for (INewSquadLabel* label : listLabel)
        if (label) LockByViewOnly(*label);
}

void ProgressController::LockByViewOnly(INewSquadLabel& label) const {
    const bool allowed = !viewOnlny;
    const auto reason = EButtonInteractableReson::ReasonOnlyView;
    label.SetLockSquadDelete(allowed, reason);
    label.SetLockVehicleSwap(allowed, reason);
    label.SetLockTeammateSwap(allowed, reason);
    label.SetLockGearSwap(allowed, reason);
    label.SetLockAddNewMember(allowed, reason);
}
