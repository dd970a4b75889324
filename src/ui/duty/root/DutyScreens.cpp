/*
 * Passes the duty controller's requests on to the widgets of the current duty interface and
 * answers its questions about what is shown. It holds no state: the interface is looked up afresh
 * in each call that uses it, so it may appear or vanish between calls. Commands to a panel then
 * quietly do nothing and the questions answer false, as they also do when the interface exists but
 * the needed panel does not.
 */
#include "ui/duty/root/DutyScreens.h"

#include "app/state/LEManager.h"
#include "incidents/spawner/IncidentsOnMap.h"
#include "ui/duty/incidentpanels/IncidentInfo.h"
#include "ui/duty/incidentpanels/IncidentsList.h"
#include "ui/duty/incidentpanels/NewIncidentsButtonsPanel.h"
#include "ui/duty/reinforcements/ReinforcementsList.h"
#include "ui/duty/root/InGameUI.h"
#include "ui/duty/root/InGameUIUnitPanels.h"
#include "ui/duty/unitpanels/SelectedUnitPanel.h"
#include "ui/duty/unitpanels/UnitsList.h"
#include "ui/toolkit/popup/PopUpWindow.h"

void DutyScreens::InitInGameUI() {
    if (InGameUI* ui = InGameUI::Current()) ui->InitInGameUI(DutyServices::Units().UnitList());
}

void DutyScreens::CloseInGameUI() {
    if (InGameUI* ui = InGameUI::Current()) ui->CloseInGameUI();
}

void DutyScreens::UpdateUnitsList() {
    if (InGameUI* ui = InGameUI::Current()) ui->UpdateUnitsList(DutyServices::Units().UnitList());
}

// Goes to the row label's factory directly, so it does not depend on a duty interface being there.
void DutyScreens::ResetReinforcementCounter() { ReinforcementsLabel::Factory().ResetCounter(); }

void DutyScreens::ShowSpeedIcon(SpeedIcon icon) {
    if (InGameUI* ui = InGameUI::Current()) ui->ShowSpeedIcon(icon);
}

// onConfirm is moved into the popup only once a canvas is known; on the early return it is
// discarded without being called, so the caller must not wait for it.
bool DutyScreens::ShowPublicOrderPopup(std::function<void()> onConfirm) {
    InGameUI* ui = InGameUI::Current();
    if (!ui || !ui->gameUICanvas) return false;
    PopUpWindow::CreatePopUpWindow(ui->gameUICanvas.get(), LEManager::Get("text.descriptions.PublicOrderPopup"),
                                   std::move(onConfirm), {}, {}, LEManager::Get("text.descriptions.OkPopUp"), "");
    // The answer comes from the popup class's own state, not from the creation call.
    return PopUpWindow::IsPopUpWindowActive();
}

void DutyScreens::CloseDropDownPanels() {
    if (InGameUI* ui = InGameUI::Current()) ui->HideAllTop();
}

void DutyScreens::HookSelectedUnitPanel(ISquadUnit& unit) { InGameUIUnitPanels::Hook(unit); }
void DutyScreens::UnhookSelectedUnitPanel(ISquadUnit& unit) { InGameUIUnitPanels::Unhook(unit); }

void DutyScreens::TogglePatrolForSelectedUnits() {
    InGameUI* ui = InGameUI::Current();
    if (ui && ui->selectUnitPanel) ui->selectUnitPanel->ChangeStateOfPatrolForAllSelectedUnits();
}

void DutyScreens::SendSelectedUnitsToBase() {
    InGameUI* ui = InGameUI::Current();
    if (ui && ui->selectUnitPanel) ui->selectUnitPanel->InvokeGoToBaseActionForAllSelectedUnits();
}

void DutyScreens::SendSelectedUnitsToAssignedPlace() {
    InGameUI* ui = InGameUI::Current();
    if (ui && ui->selectUnitPanel) ui->selectUnitPanel->InvokeGoToAssignedPosActionForAllSelectedUnits();
}

bool DutyScreens::UnitsListShown() const {
    InGameUI* ui = InGameUI::Current();
    return ui && ui->unitsList && ui->unitsList->IsShown();
}

bool DutyScreens::SelectedUnitPanelShown() const {
    InGameUI* ui = InGameUI::Current();
    return ui && ui->selectUnitPanel && ui->selectUnitPanel->IsShown();
}

void DutyScreens::UpdateIncidentListIfOpened(bool force) {
    InGameUI* ui = InGameUI::Current();
    // The live incidents are fetched only when there is a list to take them.
    if (ui && ui->incidentsList) ui->incidentsList->UpdateListIfOpened(IncidentsOnMap::LiveIncidents(), force);
}

bool DutyScreens::IncidentPanelShown() const {
    InGameUI* ui = InGameUI::Current();
    return ui && ui->incidentInfo && ui->incidentInfo->IsShown();
}

bool DutyScreens::IncidentsListShown() const {
    InGameUI* ui = InGameUI::Current();
    return ui && ui->incidentsList && ui->incidentsList->IsShown();
}

void DutyScreens::ToggleBossMode() {
    InGameUI* ui = InGameUI::Current();
    NewIncidentsButtonsPanel* bar = ui ? ui->newIncidentsButtonsPanel.get() : nullptr;
    // The toggle must be active in the hierarchy, so a hidden one keeps its state. The mode is not
    // stored here: the new value is the inverse of the toggle's own, on becoming off.
    if (bar && bar->bossToggle && bar->bossToggle->activeInHierarchy()) bar->bossToggle->SetIsOn(!bar->bossToggle->isOn());
}
