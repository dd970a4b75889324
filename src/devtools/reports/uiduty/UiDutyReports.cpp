#include "devtools/reports/uiduty/UiDutyReports.h"

#include <string>
#include <vector>

#include "engine/console/Console.h"
#include "engine/console/MakeCommand.h"
#include "engine/log/Log.h"
#include "ui/duty/reports/DutyScreenReports.h"

namespace {

// A report for scripts: its lines, read from the duty screen, logged.
void RegisterReport(const char* name, const char* description, std::vector<std::string> (*lines)()) {
    engine::Console::Instance().RegisterDeveloper(
        engine::MakeCommand(name, description, [lines](const std::vector<engine::ConsoleValue>&) {
            for (const std::string& line : lines()) engine::Log::Info(line);
        }));
}

}  // namespace

void UiDutyReports::Register() {
    // For scripts that drive the top bar with the pointer.
    RegisterReport("ShowDutyTopBar", "Logs the clock's speed and the duty interface's open drop panels",
                   DutyScreenReports::TopBar);
    // For scripts that drive the unit panels with the pointer.
    RegisterReport("ShowUnitPanels", "Logs the units list's rows and the selected-unit panel's unit and orders",
                   DutyScreenReports::UnitPanels);
    // For scripts that drive the incident side of the duty interface.
    RegisterReport("ShowIncidentPanels",
                   "Logs the new-call and new-incident bar, the incidents list's rows and the incident panel",
                   DutyScreenReports::IncidentPanels);
    // For scripts that buy reinforcements with the pointer.
    RegisterReport("ShowReinforcements",
                   "Logs the reinforcements tab, its rows, the placement cursor, the money and which tab title is lit",
                   DutyScreenReports::Reinforcements);
    // For scripts that switch map layers with the pointer.
    RegisterReport("ShowMapLayers",
                   "Logs the map-layer list's switches, the layers' visibility and the stored display options",
                   DutyScreenReports::MapLayers);
    // For scripts that drive boss mode.
    RegisterReport("ShowMergedTags",
                   "Logs the districts' merged tags shown with their scene counts and the tags merged into them",
                   DutyScreenReports::MergedTags);
    // For scripts that open the district view.
    RegisterReport("ShowDistrictPanel", "Logs the district view's district, its dispatcher and the dispatcher list's rows",
                   DutyScreenReports::DistrictPanel);
    // For scripts that hover over the duty screen.
    RegisterReport("ShowDutyTooltip", "Logs the duty screen's tooltip window: shown or not, its title, badges and lines",
                   DutyScreenReports::Tooltip);
}
