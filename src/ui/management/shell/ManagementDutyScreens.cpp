/*
 * Forwards the duty controller's requests to whichever management object is alive: the controller,
 * the screen's widgets or the duty summary. The class keeps no state and looks its target up on
 * each call, so it can be used before the screen is built and after it is gone. Commands are then
 * dropped and questions answer false.
 */
#include "ui/management/shell/ManagementDutyScreens.h"

#include "ui/management/controller/ManagementController.h"
#include "ui/management/shell/ManagementUI.h"
#include "ui/management/summary/DutySummary.h"

namespace {
ManagementController* Controller() { return ManagementController::instance(); }
}  // namespace

bool ManagementDutyScreens::IsViewOnly() const {
    ManagementController* c = Controller();
    return c && c->ViewOnlny();
}

void ManagementDutyScreens::ChangeViewOnly(bool viewOnly) {
    if (ManagementController* c = Controller()) c->ChangeViewOnlny(viewOnly);
}

// The event is a static member of the controller's class, so listeners can subscribe while no
// controller exists.
ChangeEvent<bool>& ManagementDutyScreens::viewOnlyChange() { return ManagementController::viewOnlyChange; }

void ManagementDutyScreens::HideManagementUI() {
    if (ManagementController* c = Controller()) c->HideManagementUI();
}

void ManagementDutyScreens::ClearDistrictSelection() {
    // A null district clears the selection through the same path that makes one.
    if (ManagementController* c = Controller()) c->SelectDistrict(nullptr, false);
}

void ManagementDutyScreens::SetDateTimePanel(int32_t dutyNumber) {
    // The date belongs to the widgets, so this call depends on ManagementUI and not on the
    // controller.
    if (ManagementUI* ui = ManagementUI::instance()) ui->SetDateTimePanel(dutyNumber);
}

void ManagementDutyScreens::SelectSquadLabel(const std::shared_ptr<Squad>& squad, bool multiSelect, bool wasClicked) {
    if (ManagementController* c = Controller()) c->SelectSquadLabel(squad, multiSelect, wasClicked);
}

void ManagementDutyScreens::DeselectSquadLabel(const std::shared_ptr<Squad>& squad) {
    if (ManagementController* c = Controller()) c->DeselectSelected(squad);
}

bool ManagementDutyScreens::ReturnToDutyButtonShown() const {
    ManagementController* c = Controller();
    return c && c->ReturnToDutyShown();
}

// Shares ChangeViewOnly, so its rule for a missing controller applies here too.
void ManagementDutyScreens::EnterViewOnlyMode() { ChangeViewOnly(true); }

void ManagementDutyScreens::ActivateSummaryOverlay(DutySummaryState state) {
    if (DutySummary* summary = DutySummary::instance()) summary->ActivateOverlay(state);
}

void ManagementDutyScreens::FillSummaryLists() {
    // The summary is looked up once, so both lists are filled on the same object or neither is.
    if (DutySummary* summary = DutySummary::instance()) {
        summary->FillIncidentList();
        summary->FillMemberEvents();
    }
}

void ManagementDutyScreens::ShowSummary(DutySummaryState state, const std::string& explanation) {
    if (DutySummary* summary = DutySummary::instance()) summary->Show(state, explanation);
}

bool ManagementDutyScreens::SummaryOverlayShown() const {
    DutySummary* summary = DutySummary::instance();
    return summary && summary->OverlayShown();
}
