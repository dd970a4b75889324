#pragma once
// The district view of a new game. A campaign city shows its first stage's
// districts chosen and fixed, with the city's title and description and the
// offer to continue its autosave. A free game first takes a career stage
// (the points to spend), then a connected set of districts bought with them
// within a minimum and the points, on the way to the difficulty window.
#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/TestOverride.h"
#include "model/game/LevelDataEnums.h"
#include "ui/menu/districts/DistrictsViewPanel.h"

class PlayMenu;
class LevelDificultyWindow;
class CareerStageWindow;
class CustomizeGameWindow;

class DistrictsViewSelectPanel : public DistrictsViewPanel {
public:
    static inline const engine::Vector2 CAMERA_OFFSET{0, 0};
    // What leaves the view for the start strategies goes into StartServices::menu
    // (cost, available points, neighbour-cost bounds).

    // The top-info banner: its text, "isShown" and the "PopUp" trigger count.
    std::shared_ptr<engine::Text> textTopInfo;
    bool topInfoIsShown = false;
    int topInfoPopUps = 0;
    LevelDificultyWindow* levelDificultyWindow = nullptr;
    CareerStageWindow* careerStageWindow = nullptr;
    // Free-game customisation: its window; the button shown while it is open
    // (or the difficulty window is), which closes it; the one shown while it
    // is closed, which opens it; the free game's back button.
    CustomizeGameWindow* customizeGameWindow = nullptr;
    std::shared_ptr<engine::Button> freeGameCustomizationOpenClose, freeGameCustomizationOpenClose2, Cancel2Dalej;
    // The fixed tooltip's lines: shown with the free game's own buttons.
    std::vector<std::shared_ptr<engine::Widget>> fixedTooltipParents;
    bool freeGameCustomizationOpen = false;
    PlayMenu* playMenu = nullptr;
    // Campaign: the bar with the city's title, the info button and back; the
    // city's description over the map, shown by the info button.
    std::shared_ptr<engine::Widget> topBarCampaign;
    std::shared_ptr<engine::Text> topBarCampaignText, campaignDescription;
    std::shared_ptr<engine::Widget> campaignDescriptionParent;
    std::shared_ptr<engine::Button> showCampaignInfoBtn, backCampaignViewPortBtn;
    int32_t minCPToSpend = 0;
    // Whether the campaign city has an autosave (the save store's answer unless a test sets one).
    static inline TestOverride<bool(const std::string&)> hasCampaignAutosave;
    // The stage used when no play menu holds one (tests, the view alone).
    LevelDataCareerStage chosenCareerStage = LevelDataCareerStage::JUNIOR;

    void Activate(bool campaign, std::shared_ptr<DistrictsData> city, int stage,
                  std::vector<int64_t> currentDistricts) override;
    void SetCareerPointsForStage(LevelDataCareerStage stage);
    int32_t MinToSpendCareerPoints(LevelDataCareerStage stage);
    void UpdateMinCPToSpend();
    void ShowCareerStageSelectorIfNecessary();
    void SetCampaignCityInfo();
    void EnableContinueFunctionality();
    void DisableContinueFunctionality();
    void CreatePopUpWindow();
    void BackToPreviousPanel();
    // Binds the view's own buttons and listens to the difficulty window (once its
    // widgets and windows are set).
    void BindControls();
    void ToggleCampaignDescription();
    void DisableCampaignDescription();
    bool CampaignDescriptionShown() const;
    void LevelDificultyWindow_show();
    void LevelDificultyWindow_hide();
    void OnClickFreeGameCustomizationOpenClose();
    void UpdateFreeGameCustomizationOpenClose();
    void UpdateTextfreeGameCustomizationOpenCloseText();
    LevelDataCareerStage ChosenCareerStage() const;

    void SetStartInfo(const std::string& info) override;
    void SetChosenDistrictsInfo() override;
    void SetStartButton() override;
    engine::Vector2 GetCameraOffset() override { return CAMERA_OFFSET; }
    void UnmarkDistrict(DistrictDataTag* tag) override;
    void CalculateMinMaxCarierPointCost() override;
    bool CanShowTooltipText() override;
    void DistrictsStartingState() override;
    DistrictTagState DistrictStartState(DistrictDataTag* tag, bool isCurrent) override;
    bool IsNewGameView() const override { return true; }
    void AfterSpawnDistrict() override;
    void OnRefusedClick() override;

    // Whether START is interactable (the button's own flag when there is one).
    bool StartEnabled() const { return startEnabled_; }
    const std::string& StartInfo() const { return startInfo_; }
    const std::string& StartLabelKey() const { return startLabelKey_; }
    // The START button runs the autosave question instead of starting.
    bool StartAsksAutosave() const { return startAsksAutosave_; }

private:
    void SetStartEnabled(bool on);
    // Fades the info button's tint to the grey level in half a second.
    void FadeInfoButton(float grey);
    engine::RoutineHandle infoFade_;
    bool startEnabled_ = false;
    std::string startInfo_;
    std::string startLabelKey_ = "text.descriptions.START";
    bool startAsksAutosave_ = false;
    // The free-game start districts by the road rule: at least the minimum,
    // or, when no district of the city reaches it, those with the most roads.
    int32_t startRoadsThreshold_ = INT32_MAX;
};
