#pragma once
// The statistics button's small menu: the general statistics or the whole
// city's incident statistics. The statistics button stays lit while the menu
// is open or either statistics tab is shown.
#include <memory>

#include "engine/core/Event.h"
#include "ui/management/shell/ManagementUI.h"

class StatisticsDropDown : public ManagementMenuDropdown {
public:
    // button opens and closes the menu; activation lights the statistics button.
    StatisticsDropDown(std::shared_ptr<engine::Widget> content, std::shared_ptr<engine::Button> button,
                       PanelActivationButton* activation);
    PanelActivationButton* activationButton = nullptr;

    void CreateOptions() override;
    void ChangeState() override;
    void ShowGeneralStats();
    void ShowIncidentsStats();

    // The menu's holder under the management screen's statistics button,
    // over the screen's other parts; none without the button.
    static std::unique_ptr<StatisticsDropDown> Build(ManagementUI& ui, ManagementController& controller);

private:
    engine::Subscription infoToggled_;
};
