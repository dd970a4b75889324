/*
 * Runs the end-of-duty summary, from collecting the duty's figures to whatever follows it. The end
 * of a duty fills the statistics texts, Show picks the panel for the outcome, and the buttons lead
 * on to management, the add-districts view, a replay of the autosave or the main menu. Visibility
 * hangs on two things, the root widget and the state number, so code that changes either calls
 * Refresh afterwards. Promotion and replay both end by handing a loaded game to the state manager,
 * which starts management anew from it.
 */
#include "ui/management/summary/DutySummary.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <fmt/format.h>

#include "app/state/GameState.h"
#include "app/state/GameStateManager.h"
#include "app/state/GameStateServices.h"
#include "app/config/DevSection.h"
#include "app/config/OptimizationConfig.h"
#include "engine/core/SystemInfo.h"
#include "engine/log/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"
#include "foundation/serialization/Serializer.h"
#include "mapdata/districts/DistrictBounds.h"
#include "mapdata/districts/DistrictsData.h"
#include "mapdata/web/DataLoaderAsync.h"
#include "model/duty/GameManager.h"
#include "model/game/LevelData.h"
#include "model/game/LevelDataHelper.h"
#include "model/statistics/AchievementsGranter.h"
#include "model/statistics/Statistics.h"
#include "model/statistics/StatisticsIncident.h"
#include "model/story/ScenariosProgress.h"
#include "start/GameSaves.h"
#include "start/StartServices.h"
#include "start/StartWithSavedGame.h"
#include "ui/management/controller/ManagementController.h"
#include "ui/management/controller/ManagementSeams.h"
#include "ui/management/summary/DistrictsAddView.h"
#include "ui/management/summary/SummaryLists.h"
#include "ui/management/shell/ManagementUI.h"
#include "ui/toolkit/popup/PopUpWindow.h"
#include "ui/toolkit/layout/ScreenOrientationBehavior.h"

Seam<ISummaryCredits> DutySummary::credits{"DutySummary::credits"};

using engine::Log;

namespace {

// Accepts an empty pointer, so a layout that lacks a part needs no check at the call.
void SetShown(const std::shared_ptr<engine::Widget>& w, bool shown) {
    if (w) w->SetActive(shown);
}

// Campaign data alone is not enough: a game can carry it with isCampaignPlay off and is then
// treated as a free game.
bool IsCampaign(const LevelData& game) { return game.campaignData && game.campaignData->isCampaignPlay; }

// The device's memory in MB (the engine's query) and this process's resident
// memory in bytes.
int64_t SystemMemoryMb() { return engine::SystemInfo::systemMemorySize(); }

// The second number of statm is the resident set in pages; the first is read only to get past it.
// 50,000 pages of 4,096 bytes give 204,800,000 bytes. A failed read gives 0, which CheckRam takes
// as no memory in use.
int64_t ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    int64_t size = 0, resident = 0;
    if (!(statm >> size >> resident)) return 0;
    return resident * sysconf(_SC_PAGESIZE);
}

}  // namespace

ISummaryCredits& DutySummary::Credits() { return credits.Get(); }

// CheckRam takes its figures through these two seams. Their units differ, megabytes here and bytes
// in the next, and CheckRam converts only the second.
SeamFn<int64_t()> DutySummary::systemMemoryMb{"DutySummary::systemMemoryMb", SystemMemoryMb};
SeamFn<int64_t()> DutySummary::reservedBytes{"DutySummary::reservedBytes", ResidentBytes};

DutySummary::DutySummary() = default;
DutySummary::~DutySummary() = default;

void DutySummary::Start() {
    auto bind = [](const std::shared_ptr<engine::Button>& button, std::function<void()> action) {
        if (button) button->onClick.AddListener(std::move(action));
    };
    bind(nextDutyButton, [this] { CloseSummary(); });
    for (const auto& b : seeSummaryButton) bind(b, [this] { SeeSummary(); });
    bind(exitButton, [this] { Exit(); });
    for (const auto& b : redoButton) bind(b, [this] { RedoLastDuty(); });
    bind(lastDutyStatisticsButton, [this] { LastDutyBtn(); });
    bind(generalStatisticsButton, [this] { GeneralStatsBtn(); });
    bind(buttonMoreInfo, [this] { ButtonMoreInfoOnClick(); });
    bind(showIncidentsButton, [this] { ShowSide(true); });
    bind(showStatisticsButton, [this] { ShowSide(false); });

    DistrictsAddViewService::View().Initialize([this] { AddDistricts(); }, [this] { CancelPromotion(); });

    // Without a game manager at this point nothing subscribes, and GetStatistics is not run by the
    // end of a duty.
    if (GameManager* manager = GameManager::instance())
        dutyEnded_ = manager->DutyEnded.Subscribe([this] { GetStatistics(); });

    InfoOnClick();
    portrait = DeviceOrientationManager::IsCurrentOrientationPortrait();
    // In landscape the details are shown whatever moreInfoClick says. The flag itself does not
    // change, so the next click still toggles from its old value.
    if (!portrait) SetShown(moreInfo, true);
}

void DutySummary::OnDestroy() {
    // Dropped first, since the callback captures this.
    dutyEnded_ = {};
    // The canvas belongs to the UI system, not the scene: left there, the
    // summary would stay drawn over the main menu after its exit.
    if (auto* canvas = dynamic_cast<engine::Canvas*>(dutySummaryCanvas.get())) engine::UiSystem::Main().RemoveCanvas(canvas);
    SceneSingleton<DutySummary>::OnDestroy();
}

void DutySummary::Refresh() {
    // What the animation shows for the two integers: the overlay's backdrop
    // and one panel per state.
    const bool rootShown = root && root->activeSelf();
    // The numbers must agree with DutySummaryState, because Show stores the enum's value in state.
    // With the root hidden all three panels go off, whatever the state.
    SetShown(regularPanel, rootShown && state == 1);
    SetShown(gameOverPanel, rootShown && state == 2);
    SetShown(congratsPanel, rootShown && state == 3);
}

void DutySummary::ShowSide(bool incidents) {
    // Remembered before the orientation test, so a choice made in landscape is applied by
    // LayOutSides once the summary is shown in portrait. In landscape neither side's visibility is
    // touched here.
    incidentsSideShown = incidents;
    if (!DeviceOrientationManager::IsCurrentOrientationPortrait()) return;
    SetShown(incidentsSide, incidents);
    SetShown(statisticsSide, !incidents);
}

// The sides are measured by the canvas, whose size is known once it has been
// laid out: again each time the summary shows.
void DutySummary::LayOutSides() {
    if (sidesLayout) sidesLayout->InvokeOnOrientation(DeviceOrientationManager::CurrentOrientation());
    ShowSide(incidentsSideShown);
}

void DutySummary::ActivateOverlay(DutySummaryState newState) {
    LayOutSides();
    SetShown(root, true);
    // Only overlayState takes the new value, while Refresh goes by state. A caller that wants
    // another panel must set state and refresh again, as SeeSummary does.
    overlayState = static_cast<int32_t>(newState);
    Refresh();
}

void DutySummary::FillIncidentList() {
    const std::shared_ptr<LevelData> game = LevelDataHelper::GetLevelData();
    const std::shared_ptr<Statistics> active = game ? game->activeStatistics : nullptr;
    shownIncidents_.clear();
    const size_t count = active ? active->incidentsRemovedFromMap.size() : 0;
    Log::Info(fmt::format("INCIDENTS REMOVED FROM MAP {}", count));
    if (active) {
        for (const auto& incident : active->incidentsRemovedFromMap) {
            if (!incident) continue;
            const std::vector<IncidentSceneOpinion> scenes = incident->SceneOpinions();
            // The first scene opinion decides whether an incident counts as merged; one without
            // opinions is listed. Of five removed incidents with one null and one merged, the log
            // says 5 and the list shows 3.
            if (!scenes.empty() && scenes.front().merged) continue;
            shownIncidents_.push_back(incident);
        }
    }
    if (incidentList) {
        incidentList->UpdateList(shownIncidents_);
        incidentList->Recalculate();
    }
}

void DutySummary::FillMemberEvents() {
    const std::shared_ptr<LevelData> game = LevelDataHelper::GetLevelData();
    // Cleared first, so without a game or active statistics the list is emptied instead of keeping
    // the previous duty's events.
    shownEvents_.clear();
    if (game && game->activeStatistics) shownEvents_ = game->activeStatistics->lastDutyMemberEvents;
    if (memberEventsList) memberEventsList->UpdateList(shownEvents_);
}

// Chooses the panel and buttons for an outcome but does not show the root: until ActivateOverlay
// has done so, Refresh keeps the panels hidden. NONE is refused with an error and leaves the
// widgets as they were, though summaryState has already taken it.
void DutySummary::Show(DutySummaryState newState, const std::string& explanation) {
    summaryState = newState;
    if (newState == DutySummaryState::NONE) {
        Log::Error(fmt::format("Unexpected summary state - {}", Name(newState)));
        return;
    }
    const bool terminal = TerminalState(newState);
    SetShown(nextDutyButton, newState == DutySummaryState::REGULAR);
    SetShown(exitButton, terminal);
    // More than display: in a scenario this can also write the medal to the saved progress.
    SetMedals(newState);
    const std::shared_ptr<LevelData> game = LevelDataHelper::GetLevelData();
    // A replay is offered only for a lost duty whose autosave file exists. Whether the file can be
    // read shows only in RedoLastDuty.
    const bool autosave = newState == DutySummaryState::GAMEOVER && game && std::filesystem::exists(GameSaves::GetAutosavePath(*game));
    for (const auto& b : redoButton) SetShown(b, autosave);
    if (terminal) SetShown(overlay, false);
    state = static_cast<int32_t>(newState);
    if (congratulationsText)
        congratulationsText->SetText(explanation);
    else
        Log::Error("congratulationsText is null fix this");
    if (gameOverExplanationText) gameOverExplanationText->SetText(explanation);
    Refresh();
    if (newState == DutySummaryState::REGULAR) DutySummaryShown.Invoke();
}

void DutySummary::GetStatistics() {
    // Kept as a member because CloseSummary computes the career points from it later.
    getStatsFromLastDuties = LevelDataHelper::GetStatsFromLastDuties(1, false);
    const SummaryGameFigures figures = SummaryGameFigures::CurrentGame();
    if (getStatsFromLastDuties) lastDuty = SummaryStatistics::Create(*getStatsFromLastDuties, false, figures);
    if (std::shared_ptr<Statistics> all = LevelDataHelper::GetGlobalStats())
        general = SummaryStatistics::Create(*all, true, figures);
    // Both texts are prepared above, so the two statistics buttons only swap them. The last duty's
    // text is the one shown first.
    LastDutyBtn();
}

void DutySummary::LastDutyBtn() {
    if (detailsText) detailsText->SetText(lastDuty.details);
    if (statisticsText) statisticsText->SetText(lastDuty.statistics);
}

void DutySummary::GeneralStatsBtn() {
    if (detailsText) detailsText->SetText(general.details);
    if (statisticsText) statisticsText->SetText(general.statistics);
}

void DutySummary::CloseSummary() {
    // The points of the efficiency the line showed, once per duty: the
    // statistics go once awarded, since the summary may stay behind the
    // add-districts view and be closed again.
    if (getStatsFromLastDuties) {
        const int32_t points = SummaryStatistics::CareerPoints(*getStatsFromLastDuties, SummaryGameFigures::CurrentGame());
        GameManager* manager = GameManager::instance();
        if (!manager || !manager->stopAddingCarrerPointsOnSumary) LevelDataHelper::AddCareerPoints(points);
        // Reset even when the manager's flag withheld the points, so a later close does not award
        // them either.
        getStatsFromLastDuties.reset();
    }
    const std::shared_ptr<LevelData> game = LevelDataHelper::GetLevelData();
    if (game && game->readyToPromotion && IsCampaign(*game) && CheckRam()) {
        // On this path the root stays shown beneath the add-districts view. CancelPromotion hides
        // it if the player backs out; otherwise the promotion replaces the whole state.
        DataLoaderAsync::IsReloading = true;
        OpenAddDistricts();
    } else {
        SetShown(root, false);
        Refresh();
        StartServices::Management().ShowManagementUI();
        StartServices::Duty().StartInManagementDeployment(false);
    }
    // Done on both paths, so neither this vector nor the list's data keeps the finished duty's
    // incidents.
    shownIncidents_.clear();
    if (incidentList) incidentList->UpdateList({});
}

void DutySummary::OpenAddDistricts() {
    const std::shared_ptr<LevelData> game = LevelDataHelper::GetLevelData();
    if (!game) return;
    // The ids of the districts already owned, with null entries left out; a game without district
    // data passes an empty list.
    std::vector<int64_t> ids;
    if (game->districtsData)
        for (const auto& d : game->districtsData->areas)
            if (d) ids.push_back(d->id);
    // The stage's districts come at once only in a campaign: a free game in a
    // campaign city buys each district (stage 1 would hand it the campaign's
    // first districts free), as its new-game view does.
    const bool campaign = IsCampaign(*game);
    DistrictsAddViewService::View().Activate(campaign, game->neighboursData, campaign ? game->stage : 0, ids);
    AddDistrictPanelShown.Invoke();
}

// Tells whether the process has room for more districts; a campaign passes without being measured.
// With 4,000 MB and a share of 0.5 the limit is 2,000 MB: 1,999 MB in use passes and 2,000 does
// not. A system size of 0 makes the limit 0, so the answer is no.
bool DutySummary::CheckRam() const {
    const std::shared_ptr<LevelData> game = LevelDataHelper::GetLevelData();
    if (game && IsCampaign(*game)) return true;
    const int64_t systemMb = systemMemoryMb ? systemMemoryMb() : 0;
    const int64_t reservedMb = (reservedBytes ? reservedBytes() : 0) / (1024 * 1024);
    const float share = DevSection<OptimizationConfig>().memoryWhenStopAddDistrict;
    const int64_t limit = static_cast<int64_t>(share * static_cast<float>(systemMb));
    Log::Info(fmt::format("Memory used {} MB of {} MB, add-district limit {} MB", reservedMb, systemMb, limit));
    return reservedMb < limit;
}

void DutySummary::ShowAddDistrictPanel() {
    if (CheckRam()) {
        OpenAddDistricts();
        return;
    }
    ManagementUI* ui = ManagementUI::instance();
    // The message goes on the management canvas when that UI exists, otherwise on the summary's
    // own.
    PopUpWindow::CreatePopUpWindow(ui ? ui->managementCanvas.get() : dutySummaryCanvas.get(),
                                   GameStateServices::Text("text.descriptions.POPUPToLowRamToAddDistrict"),
                                   [] { Log::Info("can not add district toLow ram"); }, {}, {},
                                   GameStateServices::Text("text.descriptions.OkPopUp"), "", "", "", "", false, false);
}

// The add-districts view's start button ends here. The choice is checked, written into the running
// game, and a copy of that game is then started as if loaded from a save.
void DutySummary::AddDistricts() {
    IDistrictsAddView& view = DistrictsAddViewService::View();
    const std::shared_ptr<LevelData> game = LevelDataHelper::GetLevelData();
    if (!game) return;
    const std::vector<std::shared_ptr<DistrictBounds>> chosen = view.ChosenDistricts();
    const bool campaign = IsCampaign(*game);
    // In a free game an unchanged count means nothing was bought: 3 chosen against an initial 3
    // cancels, 4 goes on. A campaign promotion goes on whatever the count.
    if (!campaign && static_cast<int32_t>(chosen.size()) == view.InitialDistrictsCount()) {
        CancelPromotion();
        return;
    }
    // Every chosen district must have its record before the game changes: a
    // refused promotion leaves nothing half-changed to be saved.
    for (const auto& d : chosen) {
        if (!d) {
            Log::Error("this is error why DistrictBounds is null DutySumary !!!!!!!!!!!!!!!!!!!!!!!!!!!!!!");
            return;
        }
    }
    // The game changes from here on, so every check that can refuse the promotion belongs above
    // this line.
    view.DestroyAreas();
    game->readyToPromotion = false;
    game->spawnNewSquads = true;
    if (campaign) {
        // A failure in the mails is logged and the promotion goes on; stopping here would leave
        // the game changed but not restarted.
        try {
            LevelDataHelper::CheckNewMails();
        } catch (const std::exception& e) {
            Log::Error("error in CheckNewMails");
            Log::Exception(e);
        }
    } else {
        LevelDataHelper::RemoveCareerPoints(view.CostInCareerPoints());
    }
    if (!game->districtsData) game->districtsData = std::make_shared<DistrictsData>();
    // Replaces the whole list and adds nothing to the old one, so the choice must also contain the
    // districts that are kept.
    game->districtsData->areas = chosen;
    DataLoaderAsync::IsReloading = true;
    // Writing the graph out and parsing it back gives the next state objects of its own, shared
    // with nothing in the game being left. Changes made to the game after this line would not
    // reach the copy.
    std::shared_ptr<LevelData> copy = Serializer::ParseObjectGraph<LevelData>(Serializer::SaveObjectGraphToString(*game));
    if (GameStateManager* manager = GameStateManager::instance())
        manager->SetState(std::make_shared<ManagementState>(std::make_shared<StartWithSavedGame>(copy, false), true,
                                                            ManagementState::GAMEPLAY_SCENE));
}

// Serves both the view's cancel button and a free game's start without a purchase.
// readyToPromotion stays set, so a campaign can be offered the promotion again at a later close.
void DutySummary::CancelPromotion() {
    SetShown(root, false);
    Refresh();
    DistrictsAddViewService::View().Deactivate();
    StartServices::Management().ShowManagementUI();
}

void DutySummary::Exit() {
    const std::shared_ptr<LevelData> game = LevelDataHelper::GetLevelData();
    if (summaryState == DutySummaryState::CONGRATS && GameManager::instance() && game && IsCampaign(*game) &&
        Credits().Exists()) {
        // The campaign ends on its closing screen; the credits follow over the menu.
        SetShown(root, false);
        // The callback captures nothing, so it does not depend on this summary still existing when
        // the closing screen ends. The credits are requested before the exit, so the request
        // stands by the time the menu loads.
        Credits().PlayLastDutyEnd([] {
            Credits().ShowCreditsOnMenuLoaded();
            if (GameManager* manager = GameManager::instance()) manager->ExitToMainMenu();
        });
        return;
    }
    if (GameManager* manager = GameManager::instance()) manager->ExitToMainMenu();
}

void DutySummary::RedoLastDuty() {
    const std::shared_ptr<LevelData> game = LevelDataHelper::GetLevelData();
    // Stays null when there is no game, when loading throws or when it returns nothing, so the one
    // test below covers every failure. The running game is not touched before that test.
    std::shared_ptr<LevelData> loaded;
    std::string path;
    try {
        if (game) {
            path = GameSaves::GetAutosavePath(*game);
            loaded = Serializer::LoadObjectGraph<LevelData>(path);
        }
    } catch (const std::exception& e) {
        Log::Exception(e);
    }
    // An autosave that does not read keeps the summary, with the failure told.
    if (!loaded) {
        Log::Error("Replay of the lost duty failed: the autosave does not read: " + path);
        PopUpWindow::CreatePopUpWindow(dutySummaryCanvas.get(),
                                       GameStateServices::Text("text.descriptions.Sory fail on load Save"), [] {}, {}, {},
                                       GameStateServices::Text("text.descriptions.OkPopUp"), "", "", "", "", false, false);
        return;
    }
    if (GameStateManager* manager = GameStateManager::instance())
        manager->SetState(std::make_shared<ManagementState>(std::make_shared<StartWithSavedGame>(loaded, false), true,
                                                            ManagementState::GAMEPLAY_SCENE));
}

void DutySummary::SeeSummary() {
    ActivateOverlay(DutySummaryState::REGULAR);
    SetShown(overlay, true);
    // Set after ActivateOverlay, which refreshed with the old state, hence the second Refresh.
    // summaryState is not changed, so Exit still goes by the outcome Show received.
    state = 1;
    Refresh();
    DutySummaryShown.Invoke();
}

void DutySummary::ButtonMoreInfoOnClick() {
    moreInfoClick = !moreInfoClick;
    InfoOnClick();
}

// Brings the widgets in line with moreInfoClick without toggling it, which is why Start can call
// it for the first layout. The details trade places with the incident panel and the tutorial
// replay.
void DutySummary::InfoOnClick() {
    SetShown(moreInfo, moreInfoClick);
    SetShown(incidentPanel, !moreInfoClick);
    SetShown(replayTutorial, !moreInfoClick);
    // The button's arrow turns with the panel: widgets have no rotation, so
    // its caption flips.
    if (buttonMoreInfo)
        if (auto* label = dynamic_cast<engine::Text*>(buttonMoreInfo->Find("Text"))) label->SetText(moreInfoClick ? "<" : ">");
}

void DutySummary::SetCamera(engine::Camera* camera) {
    auto* canvas = dynamic_cast<engine::Canvas*>(dutySummaryCanvas.get());
    if (!canvas) return;
    // The aliasing constructor with an empty owner makes a pointer that owns nothing. The canvas
    // therefore does not keep the camera alive, and the caller must call again with null or
    // another camera before this one is destroyed.
    canvas->SetCamera(camera ? std::shared_ptr<engine::Camera>(std::shared_ptr<engine::Camera>{}, camera) : nullptr);
}

bool DutySummary::OverlayShown() const { return root && root->activeSelf() && overlay && overlay->activeSelf(); }
bool DutySummary::Visible() const { return root && root->activeSelf(); }

void DutySummary::SetMedals(DutySummaryState newState) {
    const std::shared_ptr<LevelData> game = LevelDataHelper::GetLevelData();
    if (!GameManager::instance() || !game || !game->isScenario) return;
    // All six are hidden first, so a medal from an earlier call does not stay beside the new one.
    for (const auto* w : {&bronze, &silver, &gold, &lostBronze, &lostSilver, &lostGold}) SetShown(*w, false);
    if (newState == DutySummaryState::CONGRATS) {
        SetMedal(static_cast<int32_t>(game->scenarioDifficulty), bronze.get(), silver.get(), gold.get(), true);
        return;
    }
    if (game->scenarioDifficulty != LevelData::Dificulty::EXPERT) return;
    if (game->awardedMedal < 1 || game->awardedMedal > 3) return;
    // awardedMedal counts from 1 and SetMedal from 0: a 2 becomes 1 and shows lostSilver. In a
    // state other than GAMEOVER the medal is still recorded, only not shown.
    SetMedal(game->awardedMedal - 1, lostBronze.get(), lostSilver.get(), lostGold.get(),
             newState == DutySummaryState::GAMEOVER);
}

void DutySummary::SetMedal(int32_t difficulty, engine::Widget* bronzeObject, engine::Widget* silverObject,
                           engine::Widget* goldObject, bool activate) {
    // Recorded before the activate test, so the progress is saved even when no widget lights up.
    // The achievement comes after that test and needs a difficulty above 1, the same range that
    // shows gold.
    SaveMedal(difficulty);
    if (!activate) return;
    engine::Widget* shown = difficulty == 0 ? bronzeObject : difficulty == 1 ? silverObject : goldObject;
    if (shown) shown->SetActive(true);
    if (difficulty > 1)
        if (const std::shared_ptr<LevelData> game = LevelDataHelper::GetLevelData())
            AchievementsGranter::GrantScenarioAchievement(game->scenarioId);
}

void DutySummary::SaveMedal(int32_t difficulty) {
    const std::shared_ptr<LevelData> game = LevelDataHelper::GetLevelData();
    if (!game || game->scenarioId.empty()) return;
    // The stored progress is loaded, extended and written back whole, so the results of other
    // scenarios are carried along. Where none is stored yet, an empty one is started.
    std::shared_ptr<ScenariosProgress> progress = GameSaves::LoadScenarioProgress();
    if (!progress) progress = std::make_shared<ScenariosProgress>();
    progress->RecordMedal(game->scenarioId, difficulty);
    GameSaves::SaveScenarioProgress(*progress);
}
