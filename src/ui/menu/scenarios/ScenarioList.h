#pragma once
// The scenarios panel: one row per packaged scenario (folders under the
// story modules' scenario directory, then the "sc_" text resources of
// "Scenarios"), with its title, region, date, flag and best medal. A row
// opens the scenario district view through the play menu. The difficulty
// buttons of that view are here too.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/game/LevelDataEnums.h"
#include "ui/menu/play/PlayMenu.h"
#include "ui/menu/play/PlayMenuListPanel.h"
#include "ui/toolkit/layout/ScreenOrientationBehavior.h"

class DistrictsData;
class DistrictsViewScenarioPanel;
class ScenarioData;
class ScenariosProgress;

namespace engine {
class Button;
class Image;
class Text;
class Widget;
}  // namespace engine

class PlayMenuPanelScenarios;

class ScenarioTag {
public:
    std::shared_ptr<engine::Text> title, region, date;
    std::shared_ptr<engine::Image> flag;
    std::shared_ptr<engine::Button> button;
    std::shared_ptr<engine::Widget> bronze, silver, gold, root;
    std::shared_ptr<ScenarioData> data;
    PlayMenuPanelScenarios* parent = nullptr;

    void Build(engine::Widget& container, const std::string& name);
    void Init(std::shared_ptr<ScenarioData> scenario, PlayMenuPanelScenarios* panel, const ScenariosProgress* progress);
    void LocalizeTag();
    // The scenario's short title, else its title.
    static std::string TitleScenario(const std::string& id);
    void SetMedal(const ScenariosProgress* progress);
    void GiveAchievementIfNeed(const ScenariosProgress* progress);
    void DeactivateMedals();
    void PointerEnter();
    void PointerExit();
    void ShowDistricts();
};

class PlayMenuPanelScenarios : public PlayMenuListPanel {
public:
    // The scenario folders to read (the folders of the scenario directory
    // when the panel starts).
    std::vector<std::string> scecnarioNames;
    std::vector<std::unique_ptr<ScenarioTag>> rows;
    // The medals (the save store's by default).
    std::function<std::shared_ptr<ScenariosProgress>()> loadProgress;

    void Build(engine::Widget& parent);
    void Init(PlayMenu* menu) override;
    void LoadFiles() override;
    std::vector<std::shared_ptr<ScenarioData>> GetScenarios();
    static std::shared_ptr<DistrictsData> GetScenarioDistricts(const std::string& json);
    // Drops the empty box, bounds and initial id a serializer left behind.
    static void CleanUpDistricts(DistrictsData& districts);
    // Not from mods first, then by order, then by content tag; stable.
    static void Order(std::vector<std::shared_ptr<ScenarioData>>& scenarios);
    // The folder names under the packaged scenario directory, in name order.
    static std::vector<std::string> ScenarioFolders();
    void ShowOnEarth(float lat, float lon);
    void ResetEarth();
    void ShowDistricts(const std::shared_ptr<ScenarioData>& scenario);

private:
    void RetireRows() override;
    std::vector<std::unique_ptr<ScenarioTag>> retired;
};

// One difficulty button of the scenario district view.
class ScenarioDifficulty {
public:
    std::shared_ptr<engine::Button> button;
    std::shared_ptr<engine::Widget> imageSelected;
    std::shared_ptr<engine::Text> desc, diffName;
    LevelDataDificulty dificulty = LevelDataDificulty::EASY;
    bool selected = false;
    DistrictsViewScenarioPanel* panel = nullptr;
    bool disableButton = false;
    bool hidePanelChooseDifficulty = true;

    LevelDataDificulty Difficulty() const { return dificulty; }
    void Init(DistrictsViewScenarioPanel* view);
    void SetText(const std::string& description, bool disable, const std::string& normalName,
                 const std::string& dutyBasedName);
    void Choose();
    void Choose2(bool hide);
    void ChangeToDutyBased();
    void Select() { selected = true; }
    void Unselect();
    void PointerEnter();
    void PointerExit();
};
