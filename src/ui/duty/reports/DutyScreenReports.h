#pragma once
// What the duty screen tells the developer console's reports, read from the
// screens as they stand: the reports know this face, not the screens. Each
// answer is the report's log lines; each throws std::runtime_error when the
// screen it reads is not there.
#include <string>
#include <vector>

namespace DutyScreenReports {
// The clock's speed and the top bar's open drop panels.
std::vector<std::string> TopBar();
// The units list's rows, the selected-unit panel with its orders, the side buttons.
std::vector<std::string> UnitPanels();
// The new-call and new-incident bar, the incidents list's rows and the incident panel.
std::vector<std::string> IncidentPanels();
// The map-layer list's switches beside the layers' visibility and the stored options.
std::vector<std::string> MapLayers();
// The districts' merged tags shown and the scene and unit tags merged into them.
std::vector<std::string> MergedTags();
// The district view's district, its dispatcher and the dispatcher list's rows.
std::vector<std::string> DistrictPanel();
// The tooltip window: its title, badges, lines and crew rows.
std::vector<std::string> Tooltip();
// The reinforcements tab's rows, the placement cursor, the money, the lit tab title.
std::vector<std::string> Reinforcements();
}  // namespace DutyScreenReports
