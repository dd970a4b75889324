#pragma once
// The management screen's answers to the duty controller and the clock:
// view-only mode, hiding the screen, the map district's selection, the date
// panel, the squad labels' marking, the return-to-duty button and the
// end-of-duty summary. Each does nothing while there is no controller.
#include "model/duty/DutyServices.h"

class ManagementDutyScreens : public IDutyManagementScreens {
public:
    bool IsViewOnly() const override;
    void ChangeViewOnly(bool viewOnly) override;
    ChangeEvent<bool>& viewOnlyChange() override;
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
