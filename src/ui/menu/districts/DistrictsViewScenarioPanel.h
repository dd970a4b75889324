#pragma once
// The district view of a scenario: the scenario's texts and difficulty
// buttons over its map. Choosing a difficulty stores it in the scenario and
// chooses the districts the scenario plays at it; the player cannot change
// them. START goes to the play menu's scenario start.
#include <memory>
#include <string>

#include "engine/core/Routine.h"
#include "ui/menu/districts/DistrictsViewPanel.h"
#include "ui/menu/scenarios/ScenarioList.h"

class ScenarioData;

namespace engine {
class Button;
class Text;
class Widget;
}  // namespace engine

class DistrictsViewScenarioPanel : public DistrictsViewPanel {
public:
    static constexpr const char* IS_INFO_SHOWN = "IsInfoShown";

    std::shared_ptr<ScenarioData> data;
    std::shared_ptr<engine::Text> title, region, date, desc, objectives, objectivesTitle;
    ScenarioDifficulty easy, medium, hard;
    ScenarioDifficulty* difficulty = nullptr;
    std::shared_ptr<engine::Button> cancelBtn, startBtnIsDutyBased;
    // The info panel with the difficulty choice ("IsInfoShown").
    std::shared_ptr<engine::Widget> infoPanel;
    bool isInfoShown = false;
    engine::RoutineHandle cSetDistrictWait;

    std::string Title() const;

    using DistrictsViewPanel::Activate;
    void Activate(std::shared_ptr<ScenarioData> scenario);
    void FillLabels(const ScenarioData& scenario);
    void ChooseDifficulty(ScenarioDifficulty* button, bool hide);
    void ShowDifficulties();
    void HideDifficulties();
    void ShowDifficultiesImmediately();
    void StartBtnIsDutyBasedFunction();
    engine::Routine SetDistrictWait();
    void SetDistricts();

    void AfterSpawnDistrict() override;
    void SetStartButton() override;
    engine::Vector2 GetCameraOffset() override { return {0, 0}; }
    void UnmarkDistrict(DistrictDataTag* tag) override;
    void DistrictsStartingState() override;
    DistrictTagState DistrictStartState(DistrictDataTag* tag, bool isCurrent) override;
    void CalculateMinMaxCarierPointCost() override {}
    bool CanShowTooltipText() override { return false; }
};
