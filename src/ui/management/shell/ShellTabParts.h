#pragma once
// The management shell's tabs other than the squads and shops: districts,
// objectives, statistics, weather and mail, with the tab buttons' badges.
namespace engine {
class GameObject;
}
class ManagementUI;

namespace ShellTabParts {
void BuildTabs(engine::GameObject& host, ManagementUI& ui);
}  // namespace ShellTabParts
