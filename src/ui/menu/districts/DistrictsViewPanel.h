#pragma once
// The district selection view: one city's districts on a small map, the rules
// of choice (start districts, neighbours only, a connected set, career-point
// prices), the START button's state and texts, and the hand-over of the
// chosen districts to the caller's start action. The new-game view derives
// from it; the rules run headless, the widgets are optional.
#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/core/TestOverride.h"
#include "ui/menu/districts/DistrictDataTag.h"
#include "ui/toolkit/popup/TooltipTrigger.h"

class AreaLeftList;
class DistrictsData;
class DistrictsViewport;

namespace engine {
class Button;
class Image;
class Text;
class Widget;
}  // namespace engine

class DistrictsViewPanel : public engine::Component {
public:
    // Set while the set-up routine runs, until the districts have their start states.
    static inline bool spawnDistrictsWaitingForResult = false;
    // The neighbour-cost bounds computed while a game is loaded, for the reloaded game.
    static inline std::optional<int32_t> distictNeighberCostMinBase2, distictNeighberCostMaxBase2;
    static void CleanStatic();
    // The view of the scene (the last one made that still exists), or none.
    static DistrictsViewPanel* Current() { return current_; }
    // The device memory in megabytes (the engine's query unless a test sets one).
    static inline TestOverride<int()> systemMemoryMb;

    // --- scene references (each may be absent)
    std::string cityFileName;
    std::shared_ptr<engine::Button> startBtn, continueBtn;
    std::shared_ptr<engine::Text> startBtnText;
    TooltipTrigger startBtnTooltipTriger;
    DistrictsViewport* districtsViewport = nullptr;
    std::shared_ptr<engine::Text> chosenDistrictsInfo, difficultyCityName;
    std::shared_ptr<engine::Widget> canvas;
    std::shared_ptr<engine::Widget> controls;
    std::shared_ptr<engine::Text> carrerPointsText, carrerPointsAvailableText, carrerPointsUsedText;
    std::shared_ptr<engine::Image> careerPointsAvailableImage;
    std::vector<std::shared_ptr<engine::Widget>> tabTurnOffWhenChoseDificulty;
    std::shared_ptr<engine::Widget> rectTransformInfo, tooMuchDistrictsWarning;
    // The names of the districts not chosen yet, beside the map (optional).
    std::shared_ptr<AreaLeftList> areaLeftList;
    std::shared_ptr<engine::Text> psedoTooltipText1, psedoTooltipText2, psedoTooltipText3, psedoTooltipText4;

    // --- state
    std::vector<DistrictDataTag*> availableDistricts;
    std::shared_ptr<DistrictsData> districtData;
    bool isCampaing = false;
    std::function<void()> onStartAction;
    int32_t initialCareerPoints = 0;
    int32_t costInCareerPoints = 0;
    bool existsDistrictToBuy = false;
    bool useTempMinCareerPoints = false;
    int32_t tempMinCareerPointsToSpend = 0;
    int32_t distictNeighberCostMinBase = INT32_MAX, distictNeighberCostMaxBase = INT32_MIN;
    bool loaded = false;
    bool notShowToolTip = false;
    // The figures of the last too-many-districts check.
    int64_t lastTileAmount = 0, lastRoadAmount = 0, lastCostPercent = 0;
    // Blinks of refused clicks still running.
    int blinking = 0;

    const std::vector<DistrictDataTag*>& ChosenDistricts() const { return chosen_; }
    bool IsCampaing() const { return isCampaing; }
    int32_t CostInCareerPoints() const { return costInCareerPoints; }
    int32_t AvailableCareerPoints() const;
    std::string CityName() const { return cityName_; }
    bool NotShowToolTip() const { return notShowToolTip; }
    bool IsActive() const;

    // --- calls into the view
    void Init(std::function<void()> startAction);
    virtual void Activate(bool campaign, std::shared_ptr<DistrictsData> city, int stage,
                          std::vector<int64_t> currentDistricts);
    void DistrictClicked(DistrictDataTag* tag);
    void ShowTooltip2(const std::string& t1, const std::string& t2, const std::string& t3, const std::string& t4);
    void HideTooltip();
    virtual void SetStartInfo(const std::string& info) { (void)info; }
    virtual void SetChosenDistrictsInfo();
    void Deactivate();
    void DestroyAreas();
    void TabToggleWhenChoseDifficulty(bool on);
    void RectTransformInfoActiveDeactive(bool on);
    void OnStartActionStartBtn();
    void OnStartActionStartBtn2();
    void OnStartAction();
    // Continues the campaign city's autosave (the continue button).
    void ContinueBtn();
    // The campaign autosave's name for cityFileName, as the campaign started
    // from that file names it.
    static std::string CampaignAutosaveName(const std::string& cityFileName);
    // Developer aids.
    void AddNeighbersCheat(int count);
    int32_t CalculateAllDistrictPrice() const;

    // --- the set-up and the rules (public for the viewport, the windows and tests)
    engine::Routine SpawnDistricts(int stage, std::vector<int64_t> currentDistricts);
    // The set-up of already drawn tags: neighbours, islands, start states.
    void SetUpTags(std::vector<DistrictDataTag*> tags, int stage, const std::vector<int64_t>& currentDistricts);
    std::vector<DistrictDataTag*> GetNeighbours(DistrictDataTag* tag);
    // One island pass; the largest island number after labelling goes to lastIslandMax.
    void CheckAndResolveIlandProblem();
    bool NeedHelp(int& maxIsland) const;
    // The whole island loop; answers the number of passes run.
    int LinkIslands();
    void SetDistrictsStates(const std::vector<std::vector<int64_t>>& stageLists, int stageIndex,
                            const std::vector<int64_t>& currentDistricts);
    void ChooseDistrict(DistrictDataTag* tag);
    void CheckNeighboursRootConnection(DistrictDataTag* tag);
    void DisableNeighbours(DistrictDataTag* tag);
    void EnableNeighbours(DistrictDataTag* tag);
    void CheckMinimalCost();
    void DetermineTooMuchDistrictsWarningState();
    engine::Routine DistrictAnimation(DistrictDataTag* tag);
    // Memory cost in percent of the chosen set; none when a budget rounds to 0.
    static std::optional<int64_t> MemoryCostPercent(int64_t tiles, int64_t roads, int64_t memoryMb);
    static int64_t TileBudget(int64_t memoryMb) { return memoryMb * 500 / 2002; }
    static int64_t RoadBudget(int64_t memoryMb) { return memoryMb * 70000 / 2002; }

    // --- the view's own rules
    virtual void AfterSpawnDistrict() {}
    virtual void SetStartButton() = 0;
    virtual engine::Vector2 GetCameraOffset() = 0;
    virtual void UnmarkDistrict(DistrictDataTag* tag) = 0;
    virtual void CalculateMinMaxCarierPointCost();
    virtual bool CanShowTooltipText() { return true; }
    virtual void DistrictsStartingState() = 0;
    virtual DistrictTagState DistrictStartState(DistrictDataTag* tag, bool isCurrent) = 0;
    virtual bool IsNewGameView() const { return false; }
    // A refused click: the new-game view pops its banner.
    virtual void OnRefusedClick() {}

    void SetStartBtnTooltip(const std::string& text, bool enabled);
    void UpdateCareerTexts(int32_t totalPoints);

    void Awake() override { current_ = this; }
    void OnDestroy() override;

protected:
    static inline DistrictsViewPanel* current_ = nullptr;
    std::vector<DistrictDataTag*> chosen_;
    std::string cityName_;
    engine::RoutineHandle spawningDistrictsRoutine;
    void RemoveChosen(DistrictDataTag* tag);
    // A chosen district given back: enabled again, out of the choice, and
    // the choice kept connected to its root.
    void GiveBack(DistrictDataTag* tag);
    // Brings the district list in line with the tags, when it is there and shown.
    void UpdateAreaList();
    bool IsChosen(DistrictDataTag* tag) const;
};
