#pragma once
// The management screen's report lines of the objectives, mail, weather and
// statistics tabs, the badges and the district choosers, apart from the squads and shops' so that
// neither report sees every panel's header.
#include <memory>

namespace engine {
class Widget;
}
class ManagementUI;

namespace ManagementTabReports {
// "shown" or "hidden", as the report lines say of a panel.
const char* Shown(const std::shared_ptr<engine::Widget>& w);
void Log(const ManagementUI& ui);
// Both district choosers' shown choice and the map view's selected district.
void LogDistrictChoosers();
}  // namespace ManagementTabReports
