#pragma once
// The duty interface's side panels as the HUD root reaches them: the units
// list and the selected-unit panel of the scene's HUD (the incidents list,
// the incident panel and the reinforcements are not built yet and stay as
// the do-nothing base answers).
#include "ui/duty/root/InGameUIPanels.h"

class InGameUIUnitPanels : public IInGameUIPanels {
public:
    void SetUnits(const std::vector<ISquadUnit*>& units) override;
    void RemoveUnitsListReference() override;
    void OpenUnitsList() override;
    void ClosePanel(InGameUIPanel panel) override;
    // The selected-unit panel follows the unit's selection events.
    static void Hook(ISquadUnit& unit);
};
