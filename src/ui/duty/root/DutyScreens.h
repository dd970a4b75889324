#pragma once
// The duty screen's answers to the duty controller and the clock. Each
// reaches the scene's duty interface and does nothing while there is none.
#include "model/duty/DutyServices.h"

class DutyScreens : public IDutyScreens {
public:
    void InitInGameUI() override;
    void CloseInGameUI() override;
    void UpdateUnitsList() override;
    // The reinforcement rows' counter.
    void ResetReinforcementCounter() override;
    void ShowSpeedIcon(SpeedIcon icon) override;
    // The toolkit's dialog over the duty interface's canvas with the notice
    // and an OK button; false (nothing shown) without a duty interface.
    bool ShowPublicOrderPopup(std::function<void()> onConfirm) override;
    // The outside-click rule of the top bar's drop panels.
    void CloseDropDownPanels() override;
    // The selected-unit panel and the units list.
    void HookSelectedUnitPanel(ISquadUnit& unit) override;
    void UnhookSelectedUnitPanel(ISquadUnit& unit) override;
    void TogglePatrolForSelectedUnits() override;
    void SendSelectedUnitsToBase() override;
    void SendSelectedUnitsToAssignedPlace() override;
    bool UnitsListShown() const override;
    bool SelectedUnitPanelShown() const override;
    // The incidents list over the duty's live incidents, the incident panel
    // and the new-incident bar's boss toggle.
    void UpdateIncidentListIfOpened(bool force) override;
    bool IncidentPanelShown() const override;
    bool IncidentsListShown() const override;
    void ToggleBossMode() override;
};
