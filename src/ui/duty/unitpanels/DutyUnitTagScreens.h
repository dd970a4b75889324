#pragma once
// What a unit's map tag takes from the duty screen: the packaged service
// colours, the seat or water cells under the tag drawn from the unit bar's
// records, the name label, and the tag's tooltip in the duty screen's tooltip window.
// Management's squad operations stay with the units' defaults.
#include "units/tags/UnitTagServices.h"

class DutyUnitTagScreens : public IUnitTagScreens {
public:
    const UnitColors& Colors() override;
    // The packaged status table's picture, as the units list shows it.
    std::shared_ptr<engine::Sprite> StatusIcon(UnitStatusType status) override;
    void SetupCellsForUnit(engine::GameObject& bar, const Squad& squad) override;
    // The name and control groups under the tag, on the map-texts canvas.
    void SetupNameLabel(UnitGroupDisplay& label) override;
    void SetupTooltip(UnitTag& tag, const UnitTooltipContent& content) override;
    void EnableTooltip(UnitTag& tag, bool enabled) override;
    void ShowTooltip(UnitTag& tag) override;
    void PointerLeftTag(UnitTag& tag) override;
    // In the toolkit's shared tooltip window, through the tag's status
    // trigger (the hold tooltip has a trigger of its own).
    void ShowStatusTooltip(UnitTag& tag, const std::string& name) override;
    void HideStatusTooltip(UnitTag& tag) override;
};
