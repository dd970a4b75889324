/*
 * Handles the clicks and unlock state of the incident bar's mode buttons. Start reads the boss
 * button's unlock flag once from the progress data, while the view-only button is decided again
 * each time the duty announces that management has started. The boss toggle changes the map layer,
 * the camera clamp and the game clock together, and hiding the bottom bar in portrait also closes
 * the side panels that are open.
 */
#include "ui/duty/incidentpanels/NewIncidentsButtonsPanel.h"

#include <algorithm>

#include "app/CameraManager.h"
#include "app/state/LEManager.h"
#include "city/view/MapCamera.h"
#include "city/view/ViewData.h"
#include "engine/log/Log.h"
#include "foundation/ui/ButtonAssignment.h"
#include "model/duty/GameManager.h"
#include "model/duty/TimeController.h"
#include "model/game/LevelData.h"
#include "model/game/LevelDataHelper.h"
#include "model/game/ProgressData.h"
#include "ui/duty/incidentpanels/IncidentInfo.h"
#include "ui/duty/incidentpanels/IncidentsList.h"
#include "ui/duty/root/InGameUI.h"
#include "ui/duty/unitpanels/SelectedUnitPanel.h"
#include "ui/duty/unitpanels/UnitsList.h"
#include "model/duty/DutyServices.h"

// The bar's mode buttons: the view-only mode, the boss mode and the bottom
// bar's show and hide.

void NewIncidentsButtonsPanel::Start(GameManager* duty) {
    if (duty)
        subscriptions_.push_back(
            duty->ManagementStarted.Subscribe([this](int32_t dutyNumber) { ActivateManagementButton(dutyNumber); }));
    if (std::shared_ptr<LevelData> game = LevelDataHelper::GetLevelData(); game && game->progressData)
        UnlockBossButton(*game->progressData);
}

void NewIncidentsButtonsPanel::ViewOnlnyModeButtonOnClick() { DutyServices::ManagementScreens().ChangeViewOnly(true); }

void NewIncidentsButtonsPanel::ActivateManagementButton(int32_t dutyNumber) {
    std::shared_ptr<LevelData> game = LevelDataHelper::GetLevelData();
    const bool campaign = game && game->campaignData && game->campaignData->isCampaignPlay;
    // Outside a campaign, or without level data, the button is enabled for any duty number. In a
    // campaign, duty 0 leaves it disabled and duty 1 enables it.
    if (viewOnlnyModeButton) viewOnlnyModeButton->interactable = !campaign || dutyNumber > 0;
}

void NewIncidentsButtonsPanel::UnlockBossButton(const ProgressData& progress) {
    if (bossToggle) bossToggle->SetActive(progress.dispatchersUnlocked);
}

void NewIncidentsButtonsPanel::BossModeToggle(bool on) {
    ViewData::ChangeLayerVisibility(MapLayer::MERGED_SCENES, on);
    CameraManager* cameras = CameraManager::instance();
    if (auto* camera = cameras ? dynamic_cast<CityMapCamera*>(cameras->gameCamera) : nullptr) {
        camera->SetDutyClamp(false, !on);
        // The height is read after the clamp has been switched, so zoom listeners get the camera's
        // position as it stands then.
        camera->TriggerOnZoomChanged(camera->Position().y);
    }
    std::shared_ptr<LevelData> game = LevelDataHelper::GetLevelData();
    // Expert difficulty leaves the clock alone. The layer and camera changes above have already
    // been applied by then.
    if (!game || game->dificulty == LevelData::Dificulty::EXPERT) return;
    if (on)
        TimeController::PauseGame();
    else
        TimeController::UnPauseGame();
}

void NewIncidentsButtonsPanel::ShowHideBotClick() {
    showHideBotAnimator_IsShown = !showHideBotAnimator_IsShown;
    if (bottomBar) bottomBar->SetActive(showHideBotAnimator_IsShown);
    if (showHideBotAnimator_IsShown || !InGameUI::PortraitOption()) return;
    InGameUI* ui = InGameUI::Current();
    if (!ui) return;
    // Each panel is touched only while it is shown, so one that is already closed stays as it is.
    if (ui->incidentInfo && ui->incidentInfo->IsShown()) ui->incidentInfo->ToggleShown();
    if (ui->unitsList && ui->unitsList->IsShown()) ui->unitsList->OpenList();
    if (ui->incidentsList && ui->incidentsList->IsShown()) ui->incidentsList->OpenCloseList();
    if (ui->selectUnitPanel && ui->selectUnitPanel->IsShown()) ui->selectUnitPanel->CloseList();
}
