#pragma once
// The game's one IDutyScreens object with the management screen's answers:
// view-only mode, hiding the screen, the map district's selection, the date
// panel, the squad labels' marking, the return-to-duty button and the
// end-of-duty summary.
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
    // The end-of-duty summary.
    void ActivateSummaryOverlay(DutySummaryState state) override;
    void FillSummaryLists() override;
    void ShowSummary(DutySummaryState state, const std::string& explanation) override;
    bool SummaryOverlayShown() const override;
};
