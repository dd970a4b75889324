#pragma once
// The game's one IDutyScreens object with the management screen's answers:
// view-only mode, hiding the screen, the map district's selection, the date
// panel, the squad labels' marking and the return-to-duty button.
#include "ui/duty/root/DutyScreens.h"

class ManagementDutyScreens : public DutyScreens {
public:
    bool IsViewOnly() const override;
    void ChangeViewOnly(bool viewOnly) override;
    void HideManagementUI() override;
    void ClearDistrictSelection() override;
    void SetDateTimePanel(int32_t dutyNumber) override;
    void SelectSquadLabel(const std::shared_ptr<Squad>& squad, bool multiSelect, bool wasClicked) override;
    void DeselectSquadLabel(const std::shared_ptr<Squad>& squad) override;
    bool ReturnToDutyButtonShown() const override;
    void EnterViewOnlyMode() override;
};
