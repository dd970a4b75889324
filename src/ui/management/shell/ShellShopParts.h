#pragma once
// The squads tab and the shops built into the management shell's frames, apart
// from the other tabs so that neither build sees every panel's header.
namespace engine {
class GameObject;
}
class ManagementUI;

namespace ShellShopParts {
// The squads list with its filter buttons, the vehicle, predefined-squad,
// member and gear shops.
void BuildSquadsAndShops(engine::GameObject& host, ManagementUI& ui);
// The custom gear editor.
void BuildGearEditor(engine::GameObject& host, ManagementUI& ui);
// The squads panel's district chooser under its filter buttons and the
// incident statistics' under its title; both learn the districts when the
// city has loaded (the area held then may be the last scene's).
void BuildDistrictSelectors(ManagementUI& ui);
}  // namespace ShellShopParts
