/*
 * Builds each remaining tab into its frame when that frame exists, then links the results to the
 * controller. The controller is looked up once and may be missing, in which case the tabs are
 * still built but the badges and the statistics menu are not.
 */
#include "ui/management/shell/ShellTabParts.h"

#include "ui/management/controller/ManagementController.h"
#include "ui/management/mail/MailPanel.h"
#include "ui/management/mail/ObjectivesPanel.h"
#include "ui/management/nextduty/DistrictsPanel.h"
#include "ui/management/nextduty/WeatherTab.h"
#include "ui/management/shell/ManagementBadges.h"
#include "ui/management/shell/ManagementUI.h"
#include "ui/management/summary/GeneralStatsPanel.h"
#include "ui/management/summary/IncidentStatsPanel.h"
#include "ui/management/summary/StatisticsDropDown.h"

void ShellTabParts::BuildTabs(engine::GameObject& host, ManagementUI& ui) {
    if (ui.districtsPanel) DistrictsPanel::Build(host, *ui.districtsPanel);
    if (ui.objectivesPanel) ObjectivesPanel::Build(host, *ui.objectivesPanel);
    if (ui.generalStatsPanel) GeneralStatsPanel::Build(host, *ui.generalStatsPanel);
    if (ui.weatherPanel) WeatherTab::Build(host, *ui.weatherPanel);
    if (ui.mailPanel) MailPanel::Build(host, *ui.mailPanel);
    ManagementController* c = ManagementController::instance();
    // The badges sit on the controller's own tab buttons, and the mail and objectives buttons are
    // both required. The weather button and the management group are passed as plain pointers that
    // may be null.
    if (c && c->mailPanelButton && c->objectivesPanelButton)
        ManagementBadges::Build(host, *c->mailPanelButton, *c->objectivesPanelButton, c->weatherPanelButton.get(),
                                ui.managementGroup.get());
    if (ui.incidentStatsPanel) IncidentsPanel::Build(host, *ui.incidentStatsPanel);
    if (c) ui.statisticsMenu = StatisticsDropDown::Build(ui, *c);
}
