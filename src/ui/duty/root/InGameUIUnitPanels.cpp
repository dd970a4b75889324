/*
 * Passes the HUD root's panel calls on to the widgets of the current duty interface. The interface
 * is looked up anew through InGameUI::Current() on each call that needs it and no pointer is kept,
 * so a call made while there is no interface, or before the wanted panel is built, simply does
 * nothing. The radio bar is reached through its own instance instead. SetUnits feeds the units
 * list and also hooks the same units to the selected-unit panel.
 */
#include "ui/duty/root/InGameUIUnitPanels.h"

#include "ui/duty/incidentpanels/IncidentInfo.h"
#include "ui/duty/incidentpanels/IncidentsList.h"
#include "ui/duty/radio/RadioBar.h"
#include "ui/duty/reinforcements/ReinforcementsList.h"
#include "ui/duty/root/InGameUI.h"
#include "ui/duty/unitpanels/SelectedUnitPanel.h"
#include "ui/duty/unitpanels/UnitsList.h"

void InGameUIUnitPanels::SetUnits(const std::vector<ISquadUnit*>& units) {
    InGameUI* ui = InGameUI::Current();
    if (!ui) return;
    if (ui->unitsList) ui->unitsList->SetData(units);
    // The list gets the vector as it is, null entries included; they are skipped here because Hook
    // takes a reference.
    for (ISquadUnit* unit : units)
        if (unit) Hook(*unit);
}

void InGameUIUnitPanels::InitReinforcements() {
    InGameUI* ui = InGameUI::Current();
    if (ui && ui->reinforcementsList) ui->reinforcementsList->Init();
}

void InGameUIUnitPanels::RemoveUnitsListReference() {
    InGameUI* ui = InGameUI::Current();
    if (ui && ui->unitsList) ui->unitsList->RemoveReferenceFromEvent();
}

void InGameUIUnitPanels::OpenUnitsList() {
    InGameUI* ui = InGameUI::Current();
    if (ui && ui->unitsList) ui->unitsList->OpenList();
}

// A value other than these four closes nothing.
void InGameUIUnitPanels::ClosePanel(InGameUIPanel panel) {
    InGameUI* ui = InGameUI::Current();
    if (!ui) return;
    if (panel == InGameUIPanel::unitsList && ui->unitsList) ui->unitsList->CloseList();
    if (panel == InGameUIPanel::selectUnitPanel && ui->selectUnitPanel) ui->selectUnitPanel->CloseList();
    if (panel == InGameUIPanel::incidentsList && ui->incidentsList) ui->incidentsList->CloseList();
    if (panel == InGameUIPanel::incidentInfo && ui->incidentInfo) ui->incidentInfo->CloseList();
}

void InGameUIUnitPanels::OpenCloseIncidentsList() {
    InGameUI* ui = InGameUI::Current();
    if (ui && ui->incidentsList) ui->incidentsList->OpenCloseList();
}

// A unit hooked while the panel is missing is not remembered here, so it has to be hooked again
// once the panel exists.
void InGameUIUnitPanels::Hook(ISquadUnit& unit) {
    InGameUI* ui = InGameUI::Current();
    if (ui && ui->selectUnitPanel) ui->selectUnitPanel->Hook(unit);
}

void InGameUIUnitPanels::Unhook(ISquadUnit& unit) {
    InGameUI* ui = InGameUI::Current();
    if (ui && ui->selectUnitPanel) ui->selectUnitPanel->Unhook(unit);
}

void InGameUIUnitPanels::HideRadioTopBotomObject() {
    if (RadioBar* bar = RadioBar::instance()) bar->HideRadioTopBotomObject();
}
