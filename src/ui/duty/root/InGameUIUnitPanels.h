#pragma once
// The duty interface's side panels as the HUD root reaches them: the units
// list, the selected-unit panel, the incidents list and the incident panel of
// the scene's HUD, the scene's radio bar drop panel and the reinforcements
// list.
#include "ui/duty/root/InGameUIPanels.h"

class InGameUIUnitPanels : public IInGameUIPanels {
public:
    void SetUnits(const std::vector<ISquadUnit*>& units) override;
    void InitReinforcements() override;
    void RemoveUnitsListReference() override;
    void OpenUnitsList() override;
    void OpenCloseIncidentsList() override;
    void ClosePanel(InGameUIPanel panel) override;
    void HideRadioTopBotomObject() override;
    // The selected-unit panel follows the unit's selection events.
    static void Hook(ISquadUnit& unit);
    static void Unhook(ISquadUnit& unit);
};
